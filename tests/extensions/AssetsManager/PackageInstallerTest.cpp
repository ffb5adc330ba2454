#include "extensions/AssetsManager/PackageInstaller.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <string>

namespace {

using gx::extension::PackageInstaller;

TEST(PackageInstaller, EntryNamesThatLeaveTheStorageFolderAreRefused)
{
    struct Case {
        std::string name;
        bool safe;
    };
    const Case cases[] = {
        {"ui/title.txt", true},
        {"ui/", true},
        {"a..b/c.txt", true},
        {"..hidden", true},
        {std::string(511, 'n'), true},
        {std::string(512, 'n'), false},
        {"", false},
        {"/etc/passwd", false},
        {"../x", false},
        {"ui/../../x", false},
        {"ui/..", false},
        {"..", false},
        {"ui\\x", false},
        {".velmora-staging/x", false},
        {std::string("a\0b", 3), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PackageInstaller::isSafeEntryName(c.name), c.safe) << c.name.substr(0, 40);
}

TEST(PackageInstaller, PackageNamesArePlainFileNames)
{
    EXPECT_TRUE(PackageInstaller::isSafePackageName("1.3.0_final.zip"));
    EXPECT_FALSE(PackageInstaller::isSafePackageName(""));
    EXPECT_FALSE(PackageInstaller::isSafePackageName("1.3.0_sub/final.zip"));
    EXPECT_FALSE(PackageInstaller::isSafePackageName("1.3.0_..zip"));
    EXPECT_FALSE(PackageInstaller::isSafePackageName("../final.zip"));
}

TEST(PackageInstaller, TheDigestIsComparedWithoutRegardToCase)
{
    gxtest::TempDir dir;
    std::ofstream(dir.file("abc"), std::ios::binary) << "abc";
    EXPECT_TRUE(PackageInstaller::verify(dir.file("abc"), "900150983cd24fb0d6963f7d28e17f72"));
    EXPECT_TRUE(PackageInstaller::verify(dir.file("abc"), "900150983CD24FB0D6963F7D28E17F72"));
    EXPECT_FALSE(PackageInstaller::verify(dir.file("abc"), "900150983cd24fb0d6963f7d28e17f73"));
    EXPECT_FALSE(PackageInstaller::verify(dir.file("abc"), "900150983cd24fb0d6963f7d28e17f7"));
    EXPECT_FALSE(PackageInstaller::verify(dir.file("abc"), "900150983cd24fb0d6963f7d28e17f7g"));
    EXPECT_FALSE(PackageInstaller::verify(dir.file("abc"), ""));
    EXPECT_FALSE(PackageInstaller::verify(dir.file("missing"), "900150983cd24fb0d6963f7d28e17f72"));
}

TEST(PackageInstaller, FoldersAreMadeWithoutTouchingTheFileCreationMask)
{
    gxtest::TempDir dir;
    const mode_t previous = umask(022);
    ASSERT_TRUE(PackageInstaller::unpack(VELMORA_TEST_PACKAGES "/1.2.5_patch.zip", dir.path()));
    const mode_t now = umask(previous);
    EXPECT_EQ(now, 022u) << "the mask is left as it was";
    struct stat info;
    ASSERT_EQ(stat(dir.file("data/deep").c_str(), &info), 0) << "parents the zip does not list are made";
    EXPECT_EQ(info.st_mode & 0777, 0755u);
}

TEST(PackageInstaller, AnEntryThatWouldReplaceAFolderOrPassALinkFailsBeforeAnythingMoves)
{
    gxtest::TempDir outside;
    for (int kind = 0; kind < 2; ++kind) {
        gxtest::TempDir dir;
        if (kind == 0) {
            ASSERT_EQ(mkdir(dir.file("ui").c_str(), 0755), 0);
            ASSERT_EQ(mkdir(dir.file("ui/title.txt").c_str(), 0755), 0);  // a folder where a file goes
        } else {
            ASSERT_EQ(symlink(outside.path().c_str(), dir.file("ui").c_str()), 0);  // a link on the way
        }
        std::string refused;
        EXPECT_FALSE(PackageInstaller::unpack(VELMORA_TEST_PACKAGES "/1.2.0_base.zip", dir.path(), &refused)) << kind;
        EXPECT_EQ(refused.compare(0, 3, "ui/"), 0) << kind << ": the refusal names the entry, not " << refused;
        struct stat info;
        EXPECT_NE(stat(outside.file("title.txt").c_str(), &info), 0) << kind << ": nothing through the link";
        EXPECT_NE(stat(dir.file("ui/keep.txt").c_str(), &info), 0) << kind << ": nothing moved";
    }
}

TEST(PackageInstaller, AStagingFolderThatIsALinkIsRemovedAsALinkAndItsTargetKept)
{
    gxtest::TempDir outside;
    ASSERT_EQ(mkdir(outside.file("sub").c_str(), 0755), 0);
    for (const char* name : {"a.txt", "b.txt", "sub/c.txt"})
        std::ofstream(outside.file(name)) << name;
    gxtest::TempDir dir;
    ASSERT_EQ(symlink(outside.path().c_str(), dir.file(".velmora-staging").c_str()), 0);
    EXPECT_TRUE(PackageInstaller::unpack(VELMORA_TEST_PACKAGES "/1.2.5_patch.zip", dir.path()));
    struct stat info;
    for (const char* name : {"a.txt", "b.txt", "sub/c.txt"})
        EXPECT_EQ(stat(outside.file(name).c_str(), &info), 0) << name << " kept";
    EXPECT_NE(lstat(dir.file(".velmora-staging").c_str(), &info), 0) << "the link and the staging folder went";
    EXPECT_EQ(stat(dir.file("data/deep").c_str(), &info), 0) << "the package was installed";
}

}  // namespace
