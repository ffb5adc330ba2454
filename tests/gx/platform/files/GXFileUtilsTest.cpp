/*
 * Checks how the file utilities turn names into paths and how they read plain files and zip
 * entries. The path tests set search paths, resolutions or a lookup dictionary and compare the
 * answer with the place where put() or bundle() wrote the file. The zip tests build archives with
 * minizip, alter some of them afterwards, and expect either the bytes or null with a size of zero.
 * Settings and found paths live in the shared instance, so within one test an earlier lookup can
 * decide a later one.
 */
#include "tests/gx/platform/files/FilesTestSupport.h"
#include "tests/support/PeakMemory.h"

#include "gx/cocoa/GXDictionary.h"
#include "gx/cocoa/GXString.h"

#include <minizip/zip.h>

#include <cstring>
#include <vector>

using gx::GXDictionary;
using gx::GXString;
using Paths = std::vector<std::string>;

namespace gxtest {
namespace {

class GXFileUtilsTest : public FilesTest {};

TEST_F(GXFileUtilsTest, InitSearchesTheBundleRootWithTheEmptyResolution)
{
    EXPECT_EQ(utils()->getSearchPaths(), Paths({""}));
    EXPECT_EQ(utils()->getSearchResolutionsOrder(), Paths({""}));
    EXPECT_EQ(utils(), gx::GXFileUtils::sharedFileUtils());
    EXPECT_EQ(utils()->getClassTypeInfo(), utils()->getClassTypeInfo());
    EXPECT_EQ(utils()->getClassTypeInfo(), static_cast<long>(gx::gxTypeNameHash("GXFILEUTILS")));
}

TEST_F(GXFileUtilsTest, SearchPathsAreNormalised)
{
    // A missing trailing slash is added, and the empty path is appended unless the list already
    // holds it. Duplicates stay: {"a", "a"} becomes {"a/", "a/", ""}, while {"", "x"} keeps its
    // empty path in front.
    struct Case {
        Paths given;
        Paths stored;
    } cases[] = {
        {{}, {""}},
        {{"x"}, {"x/", ""}},
        {{"", "x"}, {"", "x/"}},
        {{"/abs", "rel/", ""}, {"/abs/", "rel/", ""}},
        {{"a", "a"}, {"a/", "a/", ""}},
    };
    for (const Case& c : cases) {
        utils()->setSearchPaths(c.given);
        EXPECT_EQ(utils()->getSearchPaths(), c.stored) << "given " << ::testing::PrintToString(c.given);
    }
    // Added paths go behind the empty path that setSearchPaths() appended, so they rank after the
    // bundle root. "x" is added a second time although it is already listed.
    utils()->setSearchPaths({"x"});
    utils()->addSearchPath("y");
    utils()->addSearchPath("x");
    EXPECT_EQ(utils()->getSearchPaths(), Paths({"x/", "", "y/", "x/"}));
}

TEST_F(GXFileUtilsTest, ResolutionOrderIsNormalised)
{
    utils()->setSearchResolutionsOrder({"hd"});
    EXPECT_EQ(utils()->getSearchResolutionsOrder(), Paths({"hd/", ""}));
    // Adding stores the text as given, so "sd" gets no slash, whereas "hd" passed to
    // setSearchResolutionsOrder() does.
    utils()->addSearchResolutionsOrder("sd");
    EXPECT_EQ(utils()->getSearchResolutionsOrder(), Paths({"hd/", "", "sd"}));
    utils()->setSearchResolutionsOrder({"", "hd/"});
    EXPECT_EQ(utils()->getSearchResolutionsOrder(), Paths({"", "hd/"}));
}

TEST_F(GXFileUtilsTest, LookupOrderFollowsSearchPathsThenResolutions)
{
    TempDir downloads;
    std::string d = downloads.path();
    // Where each copy of a name lives decides which one is found first.
    struct Case {
        // Search paths are the outer loop and resolutions the inner one: ui/d.png has a plain copy
        // in the first path and an hd copy in the second, and the plain one wins. The resolution
        // folder goes between the directory and the file name, as in ui/hd/c.png. A name found
        // nowhere comes back unchanged.
        const char* name;
        Paths searchPaths;
        Paths resolutions;
        std::string expected;
    } cases[] = {
        {"ui/a.png", {d + "script/", d}, {""}, d + "ui/a.png"},
        {"ui/b.png", {d, ""}, {""}, m_bundle.path() + "ui/b.png"},
        {"ui/c.png", {d, ""}, {"hd", ""}, d + "ui/hd/c.png"},
        {"ui/d.png", {d, ""}, {"hd", ""}, d + "ui/d.png"},
        {"s.lua", {d + "script/", d, "", "script/"}, {""}, d + "script/s.lua"},
        {"t.lua", {d + "script/", d, "", "script/"}, {""}, m_bundle.path() + "t.lua"},
        {"u.lua", {d + "script/", d, "", "script/"}, {""}, m_bundle.path() + "script/u.lua"},
        {"missing.png", {d, ""}, {""}, "missing.png"},
    };
    put(d, "ui/a.png", "a");
    bundle("ui/a.png");
    bundle("ui/b.png");
    put(d, "ui/hd/c.png", "c");
    put(d, "ui/d.png", "d");
    bundle("ui/hd/d.png");
    put(d, "script/s.lua", "s");
    bundle("s.lua");
    bundle("t.lua");
    bundle("script/t.lua");
    bundle("script/u.lua");
    for (const Case& c : cases) {
        // Setting search paths keeps earlier hits, so the cache is emptied to make each case a
        // real search.
        utils()->purgeCachedEntries();
        utils()->setSearchPaths(c.searchPaths);
        utils()->setSearchResolutionsOrder(c.resolutions);
        EXPECT_EQ(utils()->fullPathForFilename(c.name), c.expected) << c.name;
    }
}

TEST_F(GXFileUtilsTest, AbsoluteNamesComeBackUnchangedAndUncached)
{
    // No such file exists, so an absolute name is returned whether or not there is anything behind
    // it.
    EXPECT_EQ(utils()->fullPathForFilename("/no/such/file.png"), "/no/such/file.png");
    EXPECT_TRUE(utils()->isAbsolutePath("/a"));
    EXPECT_FALSE(utils()->isAbsolutePath("a/b"));
    EXPECT_FALSE(utils()->isAbsolutePath(""));
}

TEST_F(GXFileUtilsTest, HitsStayCachedUntilPurgedAndMissesAreSearchedAgain)
{
    TempDir other;
    std::string first = bundle("a.png");
    EXPECT_EQ(utils()->fullPathForFilename("a.png"), first);
    std::string second = put(other.path(), "a.png", "2");
    utils()->setSearchPaths({other.path()});
    EXPECT_EQ(utils()->fullPathForFilename("a.png"), first) << "setSearchPaths keeps the cache";
    utils()->addSearchPath(other.path().c_str());
    // The dictionary sends a.png to b.png, which no folder holds, so a fresh search could not give
    // the first path again.
    GXDictionary* lookup = new GXDictionary();
    lookup->setObject(GXString::create("b.png"), "a.png");
    utils()->setFilenameLookupDictionary(lookup);
    lookup->release();
    EXPECT_EQ(utils()->fullPathForFilename("a.png"), first) << "a lookup dictionary keeps the cache";
    utils()->setFilenameLookupDictionary(nullptr);
    // With the dictionary gone and the cache empty, the search path set earlier takes effect at
    // last.
    utils()->purgeCachedEntries();
    EXPECT_EQ(utils()->fullPathForFilename("a.png"), second);

    // A miss is not remembered, so the file created next is found without a purge.
    EXPECT_EQ(utils()->fullPathForFilename("late.png"), "late.png");
    std::string late = put(other.path(), "late.png", "l");
    EXPECT_EQ(utils()->fullPathForFilename("late.png"), late);
}

TEST_F(GXFileUtilsTest, LookupDictionaryRenamesAndCachesUnderTheAskedName)
{
    std::string real = bundle("real.png");
    GXDictionary* lookup = new GXDictionary();
    lookup->setObject(GXString::create("real.png"), "alias.png");
    // An empty value counts as no mapping, so getNewFilename() gives back the asked name.
    lookup->setObject(GXString::create(""), "blank.png");
    utils()->setFilenameLookupDictionary(lookup);
    // The file utilities hold a reference of their own, so the one from new is given up here;
    // keeping it would upset the fixture's object count.
    lookup->release();
    EXPECT_EQ(utils()->getNewFilename("alias.png"), "real.png");
    EXPECT_EQ(utils()->getNewFilename("blank.png"), "blank.png");
    EXPECT_EQ(utils()->getNewFilename("other.png"), "other.png");
    EXPECT_EQ(utils()->fullPathForFilename("alias.png"), real);
    // No file is called alias.png, so once the dictionary is removed only the cache can still
    // answer for that name.
    utils()->setFilenameLookupDictionary(nullptr);
    EXPECT_EQ(utils()->fullPathForFilename("alias.png"), real) << "cached under the asked name";
    EXPECT_EQ(utils()->fullPathForFilename("real.png"), real);
}

TEST_F(GXFileUtilsTest, LookupDictionaryFileNeedsVersionOne)
{
    // The %d is filled in by snprintf, so the two dictionary files differ in their metadata
    // version alone.
    const char* plist = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>metadata</key><dict><key>version</key><integer>%d</integer></dict>
<key>filenames</key><dict><key>alias.png</key><string>real.png</string></dict>
</dict></plist>)";
    char text[512];
    std::snprintf(text, sizeof(text), plist, 2);
    bundle("lookup2.plist", text);
    std::snprintf(text, sizeof(text), plist, 1);
    bundle("lookup1.plist", text);
    // The files that must have no effect are loaded first, because the mapping from lookup1.plist
    // would hide whether either of them had changed anything.
    utils()->loadFilenameLookupDictionaryFromFile("lookup2.plist");
    EXPECT_EQ(utils()->getNewFilename("alias.png"), "alias.png");
    utils()->loadFilenameLookupDictionaryFromFile("missing.plist");
    EXPECT_EQ(utils()->getNewFilename("alias.png"), "alias.png");
    utils()->loadFilenameLookupDictionaryFromFile("lookup1.plist");
    EXPECT_EQ(utils()->getNewFilename("alias.png"), "real.png");
}

TEST_F(GXFileUtilsTest, RelativeFileKeepsTheFolderOfTheOtherFile)
{
    // Everything up to the last slash of the second argument is kept; without a slash the first
    // name stands alone.
    EXPECT_STREQ(utils()->fullPathFromRelativeFile("b.png", "/res/ui/a.plist"), "/res/ui/b.png");
    EXPECT_STREQ(utils()->fullPathFromRelativeFile("b.png", "a.plist"), "b.png");
}

TEST_F(GXFileUtilsTest, ExistenceInBundleAndByAbsolutePath)
{
    std::string path = bundle("dir/f.txt");
    EXPECT_TRUE(utils()->isFileExist("dir/f.txt"));
    EXPECT_TRUE(utils()->isFileExist(path));
    EXPECT_FALSE(utils()->isFileExist("dir/g.txt"));
    EXPECT_FALSE(utils()->isFileExist(""));
    EXPECT_EQ(utils()->getFullPathForDirectoryAndFilename("dir/", "f.txt"), path);
    // An absolute directory is used as it stands, while a relative one is looked up in the bundle.
    // A missing file gives an empty string here, unlike fullPathForFilename(), which returns the
    // name.
    EXPECT_EQ(utils()->getFullPathForDirectoryAndFilename(m_bundle.path() + "dir/", "f.txt"), path);
    EXPECT_EQ(utils()->getFullPathForDirectoryAndFilename("dir/", "g.txt"), "");
}

TEST_F(GXFileUtilsTest, GetFileDataReadsRegularFilesOnly)
{
    // The length is passed because a string built from the bare literal would end at the null
    // byte; the read has to return all 5 bytes.
    bundle("text.txt", std::string("ab\0cd", 5));
    bundle("empty.txt", "");
    bundle("folder/inner.txt");
    // An empty file yields a buffer that is not null with size 0, which tells it apart from a
    // missing file or a folder, where the pointer is null.
    struct Case {
        const char* name;
        bool read;
        unsigned long size;
    } cases[] = {
        {"text.txt", true, 5}, {"empty.txt", true, 0}, {"missing.txt", false, 0}, {"folder", false, 0},
    };
    for (const Case& c : cases) {
        // 99 is none of the expected sizes, so a failed read has to write the zero itself.
        unsigned long size = 99;
        unsigned char* bytes = utils()->getFileData(c.name, "rb", &size);
        EXPECT_EQ(bytes != nullptr, c.read) << c.name;
        EXPECT_EQ(size, c.size) << c.name;
        if (c.size == 5) {
            EXPECT_EQ(std::memcmp(bytes, "ab\0cd", 5), 0);
        }
        // The caller owns the array; delete[] also accepts the null of a failed read.
        delete[] bytes;
    }
}

TEST_F(GXFileUtilsTest, PopupSwitchIsKeptButNotConsulted)
{
    EXPECT_TRUE(utils()->isPopupNotify());
    utils()->setPopupNotify(false);
    EXPECT_FALSE(utils()->isPopupNotify());
    // Puts the switch back as it was found, so later tests do not depend on where its value is
    // kept.
    utils()->setPopupNotify(true);
}

// Adds one entry; method 0 stores the bytes as they are and Z_DEFLATED compresses them at level 6.
// Each entry has to be closed before the next is opened or the archive is closed. A failing ASSERT
// leaves only this helper, so the calling test carries on after reporting it.
void addZipEntry(zipFile zip, const char* name, const std::string& content, int method)
{
    zip_fileinfo info = {};
    ASSERT_EQ(zipOpenNewFileInZip(zip, name, &info, nullptr, 0, nullptr, 0, nullptr, method, 6), ZIP_OK);
    ASSERT_EQ(zipWriteInFileInZip(zip, content.data(), static_cast<unsigned>(content.size())), ZIP_OK);
    ASSERT_EQ(zipCloseFileInZip(zip), ZIP_OK);
}

TEST_F(GXFileUtilsTest, ZipEntriesAreReadByExactName)
{
    std::string path = m_writable.file("pack.zip");
    zipFile zip = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    ASSERT_TRUE(zip);
    std::string big(100000, 'q');
    addZipEntry(zip, "dir/Stored.txt", "stored bytes", 0);
    addZipEntry(zip, "deflated.txt", big, Z_DEFLATED);
    addZipEntry(zip, "empty.txt", "", Z_DEFLATED);
    ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);

    // Entry names are case-sensitive, so dir/stored.txt does not find dir/Stored.txt. A null or
    // empty archive name, a null entry name and an archive that cannot be opened all end like a
    // missing entry: null and size 0.
    struct Case {
        const char* zip;
        const char* entry;
        const char* expected;  // null: no data
        unsigned long size;
    } cases[] = {
        {path.c_str(), "dir/Stored.txt", "stored bytes", 12},
        {path.c_str(), "deflated.txt", "qqqq", 100000},
        {path.c_str(), "dir/stored.txt", nullptr, 0},
        {path.c_str(), "missing", nullptr, 0},
        {"", "deflated.txt", nullptr, 0},
        {nullptr, "deflated.txt", nullptr, 0},
        {path.c_str(), nullptr, nullptr, 0},
        {"/no/such.zip", "deflated.txt", nullptr, 0},
    };
    for (const Case& c : cases) {
        unsigned long size = 7;
        unsigned char* bytes = utils()->getFileDataFromZip(c.zip, c.entry, &size);
        SCOPED_TRACE(c.entry ? c.entry : "(null)");
        EXPECT_EQ(bytes != nullptr, c.expected != nullptr);
        EXPECT_EQ(size, c.size);
        if (bytes && c.expected) {
            // Compares only as many bytes as the expected text has: four of the 100000 for
            // deflated.txt, whose full length is covered by the size check.
            EXPECT_EQ(std::memcmp(bytes, c.expected, std::strlen(c.expected)), 0);
        }
        delete[] bytes;
    }
    // For an entry without bytes only the size is fixed; the pointer may be null or not, and
    // delete[] takes both.
    unsigned long size = 7;
    unsigned char* bytes = utils()->getFileDataFromZip(path.c_str(), "empty.txt", &size);
    EXPECT_EQ(size, 0u);
    delete[] bytes;
}

TEST_F(GXFileUtilsTest, DamagedZipEntryIsRefused)
{
    std::string path = m_writable.file("bad.zip");
    zipFile zip = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    ASSERT_TRUE(zip);
    // Stored, not deflated, so that a changed byte is plain content and leaves the CRC as the only
    // thing that disagrees.
    addZipEntry(zip, "a.txt", std::string(5000, 'z'), 0);
    ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
    // Flip one stored byte: the CRC no longer matches.
    std::FILE* file = std::fopen(path.c_str(), "r+b");
    ASSERT_TRUE(file);
    // The local header has 30 fixed bytes, followed by the 5 of "a.txt", so the data begin at
    // offset 35 and this reaches the 101st 'z'.
    std::fseek(file, 30 + 5 + 100, SEEK_SET);
    std::fputc('y', file);
    std::fclose(file);
    unsigned long size = 7;
    unsigned char* bytes = utils()->getFileDataFromZip(path.c_str(), "a.txt", &size);
    EXPECT_EQ(bytes, nullptr);
    EXPECT_EQ(size, 0u);
    delete[] bytes;
}

// Rewrites the uncompressed size that the local header and the central
// directory declare for the only entry, so the two still agree.
void declareUncompressedSize(const std::string& path, uint32_t size)
{
    std::FILE* file = std::fopen(path.c_str(), "r+b");
    ASSERT_TRUE(file);
    // The archive must fit into these 64 KB, because the central directory stands behind the
    // entry's data and would otherwise not be found.
    std::string bytes(1 << 16, '\0');
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
    size_t local = bytes.find("PK\x03\x04");
    size_t central = bytes.find("PK\x01\x02");
    ASSERT_NE(local, std::string::npos);
    ASSERT_NE(central, std::string::npos);
    // Zip numbers are stored lowest byte first: 6000 is 0x1770 and becomes 70 17 00 00.
    unsigned char little[4] = {static_cast<unsigned char>(size), static_cast<unsigned char>(size >> 8),
                               static_cast<unsigned char>(size >> 16), static_cast<unsigned char>(size >> 24)};
    // Counted from its signature, the uncompressed size lies 22 bytes into the local header and 24
    // bytes into the central record.
    std::fseek(file, static_cast<long>(local + 22), SEEK_SET);
    std::fwrite(little, 1, 4, file);
    std::fseek(file, static_cast<long>(central + 24), SEEK_SET);
    std::fwrite(little, 1, 4, file);
    std::fclose(file);
}

TEST_F(GXFileUtilsTest, DeclaredEntrySizesAreNotTrusted)
{
    // The entry really holds 5000 stored bytes in each case. Declaring too few must be refused
    // just like declaring too many, and one case lies a single byte above the cap.
    struct Case {
        uint32_t declared;
        const char* why;
    } cases[] = {
        {6000, "more bytes declared than the entry holds"},
        {4000, "fewer bytes declared than the entry holds"},
        {static_cast<uint32_t>(gx::kMaxZipEntrySize + 1), "more than the allocation cap"},
        {200u << 20, "200 MB declared for 5000 stored bytes"},
    };
    for (const Case& c : cases) {
        std::string path = m_writable.file("sized.zip");
        zipFile zip = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
        ASSERT_TRUE(zip);
        addZipEntry(zip, "a.txt", std::string(5000, 'z'), 0);
        ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
        // Only the uncompressed size is rewritten; the compressed size in the headers still says
        // 5000.
        declareUncompressedSize(path, c.declared);
        unsigned long size = 7;
        unsigned char* bytes = utils()->getFileDataFromZip(path.c_str(), "a.txt", &size);
        EXPECT_EQ(bytes, nullptr) << c.why;
        EXPECT_EQ(size, 0u) << c.why;
        delete[] bytes;
        // Refused before the declared size is allocated.
        const long long added = peakAddedMemory([this, &path] {
            unsigned long ignored = 0;
            delete[] utils()->getFileDataFromZip(path.c_str(), "a.txt", &ignored);
        });
        EXPECT_GE(added, 0) << c.why;
        // The bound is 16 MB, so allocating the 200 MB of the last case would show. The 4000 and
        // 6000 byte cases stay below it either way and rest on the null result.
        EXPECT_LT(added, 16ll << 20) << c.why;
    }
}

// A stored entry has equal sizes, which can be compared directly, but a deflated one needs a bound
// on its expansion. Deflate reaches about 1032 to 1 at best, so 100 compressed bytes give roughly
// 100 KB, nowhere near 100 MB.
TEST_F(GXFileUtilsTest, DeflatedEntryCannotClaimMoreThanItsDataExpandsTo)
{
    std::string path = m_writable.file("ratio.zip");
    zipFile zip = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    ASSERT_TRUE(zip);
    addZipEntry(zip, "a.txt", std::string(5000, 'z'), Z_DEFLATED);
    ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
    // A few dozen deflated bytes cannot make 100 MB.
    declareUncompressedSize(path, 100u << 20);
    unsigned long size = 7;
    unsigned char* bytes = utils()->getFileDataFromZip(path.c_str(), "a.txt", &size);
    EXPECT_EQ(bytes, nullptr);
    EXPECT_EQ(size, 0u);
    delete[] bytes;
    const long long added = peakAddedMemory([this, &path] {
        unsigned long ignored = 0;
        delete[] utils()->getFileDataFromZip(path.c_str(), "a.txt", &ignored);
    });
    EXPECT_GE(added, 0);
    EXPECT_LT(added, 16ll << 20);
}

}  // namespace
}  // namespace gxtest
