/*
 * Drives the process-wide byte cache through complete file reads and, in places, through its own
 * calls. Each read uses a new reader, so whatever survives from one read to the next comes from
 * the cache. The tests change, remove or add the file on disk between reads and tell from the
 * result, the log lines, the read count and the checked flag whether the bytes came from storage
 * or from the cache.
 */
#include "extensions/GXBReader/GXBICache.h"

#include "extensions/GXBReader/GXBReader.h"
#include "extensions/GXBReader/GXData.h"
#include "extensions/GXBReader/GXNodeLoaderLibrary.h"
#include "gx/GXDirector.h"
#include "gx/actions/GXActionManager.h"
#include "gx/base_nodes/GXNode.h"
#include "gx/cocoa/GXAutoreleasePool.h"
#include "gx/platform/GXFileUtils.h"
#include "gx/platform/linux/GXFileUtilsIOS.h"
#include "tests/extensions/GXBReader/ReaderTestSupport.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>

namespace gxtest {
namespace {

using gx::extension::GXBReader;
using gx::extension::GXData;
using gx::extension::GXNodeLoaderLibrary;

// Reads through the byte cache. Its entries live as long as the process, so
// every test names files of a folder of its own.
class GXBICacheTest : public ::testing::Test {
protected:
    // Roots and other autoreleased objects of a test live in this pool until TearDown pops it.
    void SetUp() override { gx::GXPoolManager::sharedPoolManager()->push(); }
    void TearDown() override
    {
        // The files' auto-play timelines hold their roots.
        gx::GXDirector::sharedDirector()->getActionManager()->removeAllActions();
        // Popped after the actions are removed, so that roots held only by a timeline and the pool
        // go here and do not reach the next test.
        gx::GXPoolManager::sharedPoolManager()->pop();
    }

    // Copies a fixture into the test's folder under a chosen name. The stream does not create
    // folders, so the folder of the path must exist already.
    void writeFixture(const std::string& fixture, const std::string& path)
    {
        const std::vector<unsigned char> bytes = fixtureBytes(fixture);
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    // The reader is released before the root is returned, so the root has to stand without it. The
    // caller does not own the root and must not release it.
    gx::GXNode* readFile(const std::string& path)
    {
        GXBReader* reader = new GXBReader(GXNodeLoaderLibrary::newDefaultGXNodeLoaderLibrary(), nullptr, nullptr,
                                          nullptr);
        gx::GXNode* root = reader->readNodeGraphFromFile(path.c_str(), nullptr);
        reader->release();
        return root;
    }

    TempDir m_dir;
};

TEST_F(GXBICacheTest, ANameWithAndWithoutItsExtensionIsOneEntryReadOnce)
{
    writeFixture("nested/child.ccbi", m_dir.file("screen.ccbi"));
    ASSERT_NE(readFile(m_dir.file("screen")), nullptr);
    // With the file gone from disk, the next two reads can succeed only from the bytes kept by the
    // first.
    std::remove(m_dir.file("screen.ccbi").c_str());
    EXPECT_NE(readFile(m_dir.file("screen.ccbi")), nullptr) << "the second read comes from the cache";
    EXPECT_NE(readFile(m_dir.file("screen")), nullptr);
    EXPECT_NE(GXBICache::Instance()->GetData(m_dir.file("screen.ccbi").c_str()), nullptr);
    EXPECT_EQ(GXBICache::Instance()->GetData(m_dir.file("screen").c_str()), nullptr)
        << "the cache knows the name with its extension only";
}

TEST_F(GXBICacheTest, AMissingFileStaysUnreadableOnceTried)
{
    const std::string path = m_dir.file("later.ccbi");
    Log first = logOf([&] { EXPECT_EQ(readFile(path), nullptr); });
    ASSERT_EQ(first.size(), 1u);
    EXPECT_NE(first[0].find("later.ccbi"), std::string::npos) << first[0];
    // The file exists from here on, so a lookup on disk would succeed; the second read still fails
    // with the same line because the name is already known.
    writeFixture("nested/child.ccbi", path);
    Log second = logOf([&] { EXPECT_EQ(readFile(path), nullptr); });
    EXPECT_EQ(second, first) << "the empty bytes stay cached under the name";
}

TEST_F(GXBICacheTest, EveryReadOfANameIsCountedUnderTheNameWithItsExtension)
{
    writeFixture("nested/child.ccbi", m_dir.file("counted.ccbi"));
    const std::string name = m_dir.file("counted.ccbi");
    // Asking for the count must not itself count as a read. The count then goes 0, 1, 3: one read
    // by the short name and two by the full one, all booked under the full name.
    EXPECT_EQ(GXBICache::Instance()->GetReadCount(name.c_str()), 0) << "never read";
    ASSERT_NE(readFile(m_dir.file("counted")), nullptr);
    EXPECT_EQ(GXBICache::Instance()->GetReadCount(name.c_str()), 1) << "the first read, from storage";
    ASSERT_NE(readFile(name), nullptr);
    ASSERT_NE(readFile(name), nullptr);
    EXPECT_EQ(GXBICache::Instance()->GetReadCount(name.c_str()), 3) << "two more, from the cache";
    EXPECT_EQ(GXBICache::Instance()->GetReadCount(m_dir.file("counted").c_str()), 0);

    const std::string missing = m_dir.file("absent.ccbi");
    // The first pass tries the disk and the second meets the cached failure; both add one, which
    // gives 2.
    for (int read = 0; read < 2; ++read)
        logOf([&] { EXPECT_EQ(readFile(missing), nullptr); });
    EXPECT_EQ(GXBICache::Instance()->GetReadCount(missing.c_str()), 2) << "a name that cannot be read counts too";
    EXPECT_EQ(GXBICache::Instance()->GetReadCount(nullptr), 0);
}

TEST_F(GXBICacheTest, TheFirstBufferOfANameStays)
{
    const std::string name = m_dir.file("direct.ccbi");
    const unsigned char one[] = {1};
    const unsigned char two[] = {2, 2};
    GXData* first = new GXData(one, sizeof one);
    GXData* second = new GXData(two, sizeof two);
    EXPECT_EQ(GXBICache::Instance()->GetData(name.c_str()), nullptr);
    GXBICache::Instance()->AddData(name.c_str(), first);
    GXBICache::Instance()->AddData(name.c_str(), second);
    EXPECT_EQ(GXBICache::Instance()->GetData(name.c_str()), first);
    // A new buffer starts with a count of 1, held by the test; the cache adds its own to make 2.
    // After the releases below, the first lives on in the cache and the second is destroyed.
    EXPECT_EQ(first->retainCount(), 2u);
    EXPECT_EQ(second->retainCount(), 1u) << "the second buffer is not retained";
    first->release();
    second->release();
}

TEST_F(GXBICacheTest, NoPathReadsNothing)
{
    EXPECT_EQ(readFile(""), nullptr);
    GXBReader* reader =
        new GXBReader(GXNodeLoaderLibrary::newDefaultGXNodeLoaderLibrary(), nullptr, nullptr, nullptr);
    EXPECT_EQ(reader->readNodeGraphFromFile(nullptr, nullptr), nullptr);
    reader->release();
}

TEST_F(GXBICacheTest, RefusedHeadersAreLoggedOnce)
{
    struct Case {
        const char* fixture;
        const char* line;
    };
    const Case cases[] = {
        {"malformed/version4.ccbi", "WARNING! Incompatible ccbi file version (file: 4 reader: 5)"},
        {"malformed/wrong_magic.ccbi", "not a ccbi file (wrong magic)"},
    };
    for (const Case& c : cases) {
        // Only the last part of the fixture's name is kept, so malformed/version4.ccbi is written
        // as version4.ccbi straight into the test's folder, where no malformed folder exists.
        const std::string path = m_dir.file(GXBReader::lastPathComponent(c.fixture));
        writeFixture(c.fixture, path);
        Log lines = logOf([&] { EXPECT_EQ(readFile(path), nullptr); });
        // One line exactly: the refusal must not be reported again by a caller further up.
        ASSERT_EQ(lines.size(), 1u) << c.fixture;
        EXPECT_NE(lines[0].find(c.line), std::string::npos) << lines[0];
    }
}

TEST_F(GXBICacheTest, OnlyWellFormedBytesKeepTheirCheck)
{
    struct Case {
        const char* fixture;
        bool read;
        bool checked;
    };
    const Case cases[] = {
        {"nested/child.ccbi", true, true},
        // Its own bytes keep their check; its nested file is read on every read.
        {"nested_parent.ccbi", true, true},
        {"malformed/index_past_cache.ccbi", false, false},
    };
    for (const Case& c : cases) {
        const std::string path = m_dir.file("checked_" + GXBReader::lastPathComponent(c.fixture));
        writeFixture(c.fixture, path);
        // The second pass works on cached bytes. Well-formed ones may then rely on the kept check,
        // while malformed ones must be refused and logged again.
        for (int read = 0; read < 2; ++read) {
            Log lines = logOf([&] { EXPECT_EQ(readFile(path) != nullptr, c.read) << c.fixture; });
            if (!c.read) {
                EXPECT_EQ(lines.size(), 1u) << c.fixture << ": each read of malformed bytes says so";
            }
        }
        EXPECT_EQ(GXBICache::Instance()->IsChecked(path.c_str()), c.checked) << c.fixture;
    }
    EXPECT_FALSE(GXBICache::Instance()->IsChecked(m_dir.file("never_read.ccbi").c_str()));
}

TEST_F(GXBICacheTest, TheNestedFileOfCheckedBytesIsReadAndCheckedAgainAtEveryRead)
{
    // The parent names nested/child.ccb, found under the bundle root.
    gx::GXFileUtilsIOS::setBundleRoot(m_dir.path());
    // Each change of the bundle root is followed by a purge, so that lookups made under one root
    // do not answer for the other.
    gx::GXFileUtils::sharedFileUtils()->purgeCachedEntries();
    // The folder is made by hand because writeFixture cannot create it for the child.
    ASSERT_EQ(mkdir(m_dir.file("nested").c_str(), 0755), 0);
    const std::string child = m_dir.file("nested/child.ccbi");
    const std::string parent = m_dir.file("again_parent.ccbi");
    writeFixture("nested_parent.ccbi", parent);
    writeFixture("nested/child.ccbi", child);
    for (int read = 0; read < 2; ++read) {
        Log lines = logOf([&] { EXPECT_NE(readFile(parent), nullptr); });
        // lines[0] is evaluated only when the expectation fails, thus only when there is a line to
        // show.
        EXPECT_TRUE(lines.empty()) << lines[0];
    }
    ASSERT_TRUE(GXBICache::Instance()->IsChecked(parent.c_str()));

    // The child is spoiled on disk while the parent's bytes are cached and checked. Were the child
    // served from the cache, the next read would stay silent; its one line shows that the file was
    // opened again.
    writeFixture("malformed/wrong_magic.ccbi", child);
    Log lines = logOf([&] { EXPECT_NE(readFile(parent), nullptr) << "a malformed nested file only empties its record"; });
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("child.ccbi"), std::string::npos) << lines[0];

    // Puts back the fixtures folder as the bundle root, since the root is shared by the tests of
    // the process.
    gx::GXFileUtilsIOS::setBundleRoot(fixturesFolder());
    gx::GXFileUtils::sharedFileUtils()->purgeCachedEntries();
}

}  // namespace
}  // namespace gxtest
