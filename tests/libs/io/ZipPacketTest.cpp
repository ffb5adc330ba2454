/*
 * Checks the functions that turn a pack name into a path, construct a patch reader for it and
 * release that reader. A name goes through the search paths of the shared file utilities, and one
 * that resolves to nothing still gives a reader, with no entries. The search paths and the working
 * folder belong to the whole process, so the test that changes them puts them back.
 */
#include "libs/io/src/ZipPacket.h"
#include "tests/libs/io/PackFixtures.h"

#include "gx/platform/GXFileUtils.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <unistd.h>

namespace {

TEST(ZipPacketTest, ConstructsAReaderEvenForAMissingPack)
{
    CPackPatchReader* missing = ConstructZipPacket(iotest::fixture("absent.bin").c_str());
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->getFileCount(), 0);
    DestroyZipPacket(missing);

    CPackPatchReader* pack = ConstructZipPacket(iotest::fixture("basic.bin").c_str());
    EXPECT_GE(pack->findFile("tables/alpha.dbf"), 0);
    pack->grab();
    DestroyZipPacket(pack);
    // DestroyZipPacket gives up one reference, so the grab above keeps the pack valid for this
    // check.
    EXPECT_EQ(pack->getReferenceCount(), 1);
    DestroyZipPacket(pack);
    DestroyZipPacket(nullptr);
}

// The pack by name is found only inside the search paths; a copy in the
// working folder is not opened, and a path seen once is looked up afresh.
TEST(ZipPacketTest, ResolvesTheNameOnlyThroughTheSearchPaths)
{
    gxtest::TempDir dir;
    {
        // The inner block closes both streams, so the copy is fully written before it is opened as
        // a pack.
        std::ifstream in(iotest::fixture("basic.bin"), std::ios::binary);
        std::ofstream out(dir.file("tables.bin"), std::ios::binary);
        out << in.rdbuf();
    }
    gx::GXFileUtils* files = gx::GXFileUtils::sharedFileUtils();
    const std::vector<std::string> previous = files->getSearchPaths();
    char working[4096];
    ASSERT_NE(getcwd(working, sizeof working), nullptr);
    // From here the bare name "tables.bin" exists relative to the working folder, which makes the
    // empty result below meaningful.
    ASSERT_EQ(chdir(dir.path().c_str()), 0);

    files->setSearchPaths({dir.file("elsewhere/")});
    CPackPatchReader* fromWorkingFolder = ConstructZipPacket("tables.bin");
    EXPECT_EQ(fromWorkingFolder->getFileCount(), 0);
    DestroyZipPacket(fromWorkingFolder);
    EXPECT_EQ(ResolvePackPath("tables.bin"), "");
    EXPECT_EQ(ResolvePackPath(""), "");
    EXPECT_EQ(ResolvePackPath(nullptr), "");

    files->setSearchPaths({dir.path()});
    CPackPatchReader* found = ConstructZipPacket("tables.bin");
    EXPECT_GE(found->findFile("tables/alpha.dbf"), 0);
    DestroyZipPacket(found);
    // The same name resolved to nothing earlier, so a miss must not be remembered.
    EXPECT_EQ(ResolvePackPath("tables.bin"), dir.file("tables.bin"));

    // A cached hit whose file went away is not reused.
    ASSERT_EQ(std::remove(dir.file("tables.bin").c_str()), 0);
    EXPECT_EQ(ResolvePackPath("tables.bin"), "");

    // Leaves the temporary folder before dir goes out of scope.
    EXPECT_EQ(chdir(working), 0);
    files->setSearchPaths(previous);
}

}  // namespace
