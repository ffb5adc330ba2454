/*
 * Checks how CPackResReader indexes a pack, finds entries by name and opens them as memory files.
 * The shared lookup tests run over three packs, so results must not depend on whether the index
 * came from the central directory or from the fallback scan. Later tests pin down where the two
 * differ: the case of stored names, and when data offsets become known. Names are matched through
 * a hash that can collide, and damaged entries fail at opening with null while the rest of the
 * pack stays usable.
 */
#include "libs/io/src/CPackResReader.h"
#include "tests/libs/io/PackFixtures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <set>
#include <string>

namespace {

using iotest::fixture;
using iotest::readAll;

// The name is 7 + 1500 + 4 = 1511 characters long.
const std::string kLongName = "tables/" + std::string(1500, 'n') + ".dbf";

// Packs are reference counted, so the smart pointer gives back its reference with drop and does
// not delete the object.
struct PackDeleter {
    void operator()(CPackResReader* pack) const { pack->drop(); }
};
using PackPtr = std::unique_ptr<CPackResReader, PackDeleter>;

PackPtr openPack(const std::string& name)
{
    return PackPtr(new CPackResReader(fixture(name).c_str(), true, true));
}

// The contents of an entry, or "<null>" when it does not open.
std::string contents(CPackResReader& pack, const char* name)
{
    IReadResFile* file = pack.openFile(name);
    return file ? readAll(file) : "<null>";
}

// Reads the expected bytes from the loose table on disk. The fallback text differs from the one in
// contents, so a missing fixture cannot match an entry that failed to open.
std::string alphaTable()
{
    IReadResFile* file = createReadFile(fixture("alpha.dbf").c_str());
    return file ? readAll(file) : "<missing alpha.dbf>";
}

TEST(PackNameHashTest, MultipliesByThirteenOverSignedLowerCaseBytes)
{
    EXPECT_EQ(CPackResReader::hashName(""), 0u);
    // 97 * 13 + 98 = 1359, from the codes of 'a' and 'b'.
    EXPECT_EQ(CPackResReader::hashName("ab"), 97u * 13 + 98);
    EXPECT_EQ(CPackResReader::hashName("AB"), CPackResReader::hashName("ab"));
    // A byte above 0x7F counts as negative.
    EXPECT_EQ(CPackResReader::hashName("\xFF"), 0xFFFFFFFFu);
    // A deliberate collision: '`' is 96 and 'o' is 111, and 96 * 13 + 111 is also 1359. After the
    // same prefix and before the same suffix the full hashes stay equal, so a lookup must compare
    // names too.
    EXPECT_EQ(CPackResReader::hashName("tables/ab.dbf"), CPackResReader::hashName("tables/`o.dbf"));
}

TEST(PackResReaderTest, CentralDirectoryIsAStandardZipDirectory)
{
    // Python's zipfile acts as an independent reader of the directory, so the test needs python3
    // on the path. It prints one name per line, which is why the searches below end in a newline.
    std::string command = "python3 -c 'import sys, zipfile; print(\"\\n\".join(zipfile.ZipFile(sys.argv[1]).namelist()))' " +
                          fixture("basic.bin");
    std::FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string listing;
    char chunk[4096];
    size_t count;
    // Reads until the end of the output, so the child can finish writing before pclose collects
    // its exit status.
    while ((count = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) {
        listing.append(chunk, count);
    }
    EXPECT_EQ(pclose(pipe), 0);
    EXPECT_NE(listing.find("tables/alpha.dbf\n"), std::string::npos);
    EXPECT_NE(listing.find("tables/Mixed.DBF\n"), std::string::npos);
    EXPECT_NE(listing.find("tables/`o.dbf\n"), std::string::npos);
    EXPECT_NE(listing.find(kLongName + "\n"), std::string::npos);

    // The local headers carry the pack's own signature, not zip's.
    IReadResFile* file = createReadFile(fixture("basic.bin").c_str());
    ASSERT_NE(file, nullptr);
    unsigned char signature[4];
    ASSERT_EQ(file->read(signature, 4), 4);
    file->drop();
    // The top byte is cast before the shift because a value above 0x7F moved up by 24 bits does
    // not fit in a signed int.
    EXPECT_EQ(signature[0] | signature[1] << 8 | signature[2] << 16 | static_cast<unsigned>(signature[3]) << 24,
              CPackResReader::kLocalHeaderSignature);
}

// Both ways of indexing a pack must give the same answers.
class PackLookupTest : public testing::TestWithParam<const char*> {
protected:
    // Opened anew for each test and parameter, so offsets learnt by opening an entry in one test
    // do not carry into another.
    PackPtr pack = openPack(GetParam());
};

TEST_P(PackLookupTest, FindsNamesIgnoringCaseAndALeadingDotSlash)
{
    ASSERT_GT(pack->getFileCount(), 0);
    // Needed before the comparisons below, which would also hold if both lookups returned -1.
    EXPECT_GE(pack->findFile("tables/mixed.dbf"), 0);
    EXPECT_EQ(pack->findFile("TABLES/MIXED.dbf"), pack->findFile("tables/mixed.dbf"));
    EXPECT_EQ(pack->findFile("./tables/Mixed.DBF"), pack->findFile("tables/mixed.dbf"));
    // Only a leading "./" is ignored: a bare slash or a backslash makes a different name.
    EXPECT_EQ(pack->findFile("/tables/mixed.dbf"), -1);
    EXPECT_EQ(pack->findFile("tables\\mixed.dbf"), -1);
    EXPECT_EQ(pack->findFile("tables/absent.dbf"), -1);
    EXPECT_EQ(pack->findFile(""), -1);
    EXPECT_EQ(pack->findFile(nullptr), -1);
    EXPECT_EQ(pack->openFile("tables/absent.dbf"), nullptr);
    EXPECT_EQ(contents(*pack, "Tables/MIXED.dbf"), "mixed case");
}

TEST_P(PackLookupTest, OpensEveryKindOfEntryAsDecided)
{
    struct Case {
        const char* name;
        std::string expected;
    };
    // The deflated copy must give the same bytes as the stored table. The two names with equal
    // hashes must each give their own contents, which fails if a lookup stops at the first
    // matching hash.
    const Case cases[] = {
        {"tables/alpha.dbf", alphaTable()},
        {"tables/deflated.dbf", alphaTable()},
        {"tables/late.dbf", "sizes after the extra field"},
        {"tables/latestored.dbf", "stored with sizes after the extra field"},
        {"tables/ab.dbf", "first of the pair"},
        {"tables/`o.dbf", "second of the pair"},
        {"tables/emptydeflated.dbf", ""},
        {kLongName.c_str(), "long name"},
        // Refused: a stored entry of size 0, corrupt deflate data, a stream
        // that ends before or runs past the declared size, sizes no entry
        // may have, data past the end of the pack, an unknown method.
        {"tables/empty.dbf", "<null>"},
        {"tables/corrupt.dbf", "<null>"},
        {"tables/tooshort.dbf", "<null>"},
        {"tables/toolong.dbf", "<null>"},
        {"tables/huge.dbf", "<null>"},
        {"tables/beyond.dbf", "<null>"},
        {"tables/method.dbf", "<null>"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(contents(*pack, c.name), c.expected) << c.name;
    }
}

TEST_P(PackLookupTest, AnOpenedEntryIsAMemoryFileNamedByTheEntry)
{
    IReadResFile* file = pack->openFile("./tables/alpha.dbf");
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(file->isAllInMemory());
    // The reported name comes from the entry, so the "./" of the request is gone.
    EXPECT_STREQ(file->getFileName(), "tables/alpha.dbf");
    EXPECT_EQ(file->getPos(), 0);
    file->drop();
}

TEST_P(PackLookupTest, EntriesAreSortedByHash)
{
    for (int n = 1; n < pack->getFileCount(); ++n) {
        // Equal neighbours are allowed, since tables/ab.dbf and tables/`o.dbf share a hash.
        EXPECT_LE(pack->getFileInfo(n - 1)->m_hash, pack->getFileInfo(n)->m_hash);
    }
    // Valid indexes run from 0 to the count minus 1; both ends are probed one step outside.
    EXPECT_EQ(pack->getFileInfo(-1), nullptr);
    EXPECT_EQ(pack->getFileInfo(pack->getFileCount()), nullptr);
    EXPECT_EQ(pack->openFile(-1), nullptr);
    EXPECT_EQ(pack->openFile(pack->getFileCount()), nullptr);
}

INSTANTIATE_TEST_SUITE_P(DirectoryAndFallback, PackLookupTest,
                         testing::Values("basic.bin", "comment.bin", "misplaced.bin"));

TEST(PackResReaderTest, CentralDirectoryNamesAreLowerCasedWithKnownOffsets)
{
    PackPtr pack = openPack("basic.bin");
    const SPackResFileEntry* entry = pack->getFileInfo(pack->findFile("tables/mixed.dbf"));
    ASSERT_NE(entry, nullptr);
    EXPECT_STREQ(entry->m_name, "tables/mixed.dbf");
    // 30 bytes of fixed local header plus the 16 characters of the name; this entry starts the
    // count at offset 0.
    EXPECT_EQ(entry->m_dataOffset, 30u + 16u);
    EXPECT_EQ(entry->m_method, 0);

    // Bit 3: the sizes come from the 12 bytes after the extra field, the data follows them.
    const SPackResFileEntry* late = pack->getFileInfo(pack->findFile("tables/late.dbf"));
    ASSERT_NE(late, nullptr);
    // 30 of header, 15 of name, 8 of extra field and 12 of sizes put the data at 65.
    EXPECT_EQ(late->m_dataOffset, 30u + 15u + 8u + 12u);
    EXPECT_EQ(late->m_method, 8);
    EXPECT_EQ(late->m_uncompressedSize, 27u);
}

TEST(PackResReaderTest, FallbackScanKeepsNamesAsWrittenAndLearnsOffsetsOnOpen)
{
    PackPtr pack = openPack("comment.bin");
    EXPECT_EQ(pack->getFileCount(), openPack("basic.bin")->getFileCount());
    int index = pack->findFile("tables/late.dbf");
    ASSERT_GE(index, 0);
    const SPackResFileEntry* entry = pack->getFileInfo(pack->findFile("tables/mixed.dbf"));
    EXPECT_STREQ(entry->m_name, "tables/Mixed.DBF");
    // After the fallback scan the offset stays 0 until the entry is first opened.
    EXPECT_EQ(pack->getFileInfo(index)->m_dataOffset, 0u);

    EXPECT_EQ(readAll(pack->openFile(index)), "sizes after the extra field");
    // Opening fills in the same offset, 65, that the central directory route gives in the test
    // above.
    EXPECT_EQ(pack->getFileInfo(index)->m_dataOffset, 30u + 15u + 8u + 12u);
    EXPECT_EQ(pack->getFileInfo(index)->m_uncompressedSize, 27u);
    // A second open uses what the first one learnt.
    EXPECT_EQ(readAll(pack->openFile(index)), "sizes after the extra field");
}

TEST(PackResReaderTest, UnreadablePacksHaveNoEntries)
{
    for (const char* name : {"zipsignature.bin", "absent.bin", "alpha.dbf"}) {
        PackPtr pack = openPack(name);
        // Construction still yields an object for a missing file or one that is not a pack, so
        // callers tell failure by the count of 0.
        EXPECT_EQ(pack->getFileCount(), 0) << name;
        EXPECT_EQ(pack->openFile("tables/alpha.dbf"), nullptr) << name;
    }
}

TEST(PackResReaderTest, CompressedDataPastTheEndOfThePackDoesNotOpen)
{
    PackPtr pack = openPack("beyond.bin");
    // The bad entry is still indexed; its range is refused only on opening, and the good entry is
    // unaffected.
    ASSERT_EQ(pack->getFileCount(), 2);
    EXPECT_EQ(contents(*pack, "tables/deflatebeyond.dbf"), "<null>");
    EXPECT_EQ(contents(*pack, "tables/alpha.dbf"), alphaTable());
}

TEST(PackResReaderTest, EntryCountIsReadUnsigned)
{
    PackPtr pack = openPack("many.bin");
    // 40000 is above 32767, so a signed 16-bit read would turn it into -25536.
    ASSERT_EQ(pack->getFileCount(), 40000);
    EXPECT_EQ(contents(*pack, "tables/row39999.dbf"), "39999");
    EXPECT_EQ(contents(*pack, "tables/row0.dbf"), "0");
}

TEST(PackResReaderTest, TakesAReferenceOfAnOpenFile)
{
    IReadResFile* file = createReadFile(fixture("basic.bin").c_str());
    ASSERT_NE(file, nullptr);
    CPackResReader* pack = new CPackResReader(file, false, false);
    // One reference belongs to the caller and one to the pack, so the pack can go on reading after
    // the caller's drop.
    EXPECT_EQ(file->getReferenceCount(), 2);
    file->drop();
    EXPECT_EQ(contents(*pack, "tables/ab.dbf"), "first of the pair");
    pack->drop();
}

}  // namespace
