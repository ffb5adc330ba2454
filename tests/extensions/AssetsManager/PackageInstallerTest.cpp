/*
 * Calls the static functions of PackageInstaller directly, with no updater or server. The name
 * checks, the digest check and inflateCap() are tried on plain values and small files, and
 * unpack() on real zips in temporary folders. unpack() works through a .velmora-staging folder
 * inside the target, so a refused package must leave the target as it was. On refusal it names the
 * entry at fault through its third argument, or gives an empty name when the package as a whole is
 * refused.
 */
#include "extensions/AssetsManager/PackageInstaller.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <minizip/zip.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using gx::extension::PackageInstaller;

TEST(PackageInstaller, EntryNamesThatLeaveTheStorageFolderAreRefused)
{
    struct Case {
        std::string name;
        bool safe;
    };
    // Two dots are refused only as a whole path part: a..b/c.txt and ..hidden pass, ui/.. does
    // not. The longest name accepted has 511 characters. The staging folder's own name is refused
    // so that an entry cannot land in the working folder. The last name is built with an explicit
    // length of 3, since a plain literal would end at the zero byte and test just "a".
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
    // Stricter than for entries: here two dots inside a longer name are refused, while the entry
    // a..b/c.txt is accepted.
    EXPECT_FALSE(PackageInstaller::isSafePackageName("1.3.0_..zip"));
    EXPECT_FALSE(PackageInstaller::isSafePackageName("../final.zip"));
}

TEST(PackageInstaller, TheDigestIsComparedWithoutRegardToCase)
{
    gxtest::TempDir dir;
    // The first digest is the MD5 of these three bytes. The refused ones have a wrong last digit,
    // only 31 digits, a g that is not hexadecimal, and no digits; a missing file fails even with
    // the right digest.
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
    // The mask can be read only by setting it, so this call keeps the old one and the second both
    // restores it and returns what unpack() left. Fixing it at 022 also settles the folder mode
    // checked below: 0777 without 022 is 0755.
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
        // A new folder for each kind, so the second setup does not meet the ui folder made by the
        // first.
        gxtest::TempDir dir;
        if (kind == 0) {
            ASSERT_EQ(mkdir(dir.file("ui").c_str(), 0755), 0);
            ASSERT_EQ(mkdir(dir.file("ui/title.txt").c_str(), 0755), 0);  // a folder where a file goes
        } else {
            ASSERT_EQ(symlink(outside.path().c_str(), dir.file("ui").c_str()), 0);  // a link on the way
        }
        std::string refused;
        EXPECT_FALSE(PackageInstaller::unpack(VELMORA_TEST_PACKAGES "/1.2.0_base.zip", dir.path(), &refused)) << kind;
        // Only the prefix is compared, as the zip holds more than one entry under ui/ and the test
        // does not fix which is refused first.
        EXPECT_EQ(refused.compare(0, 3, "ui/"), 0) << kind << ": the refusal names the entry, not " << refused;
        struct stat info;
        EXPECT_NE(stat(outside.file("title.txt").c_str(), &info), 0) << kind << ": nothing through the link";
        // keep.txt has no obstacle of its own in the first kind, so its absence shows that the
        // whole package is checked before the first move.
        EXPECT_NE(stat(dir.file("ui/keep.txt").c_str(), &info), 0) << kind << ": nothing moved";
    }
}

TEST(PackageInstaller, AStagingFolderThatIsALinkIsRemovedAsALinkAndItsTargetKept)
{
    gxtest::TempDir outside;
    // A file one level down is included so that a recursive removal through the link would show as
    // well.
    ASSERT_EQ(mkdir(outside.file("sub").c_str(), 0755), 0);
    for (const char* name : {"a.txt", "b.txt", "sub/c.txt"})
        std::ofstream(outside.file(name)) << name;
    gxtest::TempDir dir;
    ASSERT_EQ(symlink(outside.path().c_str(), dir.file(".velmora-staging").c_str()), 0);
    EXPECT_TRUE(PackageInstaller::unpack(VELMORA_TEST_PACKAGES "/1.2.5_patch.zip", dir.path()));
    struct stat info;
    for (const char* name : {"a.txt", "b.txt", "sub/c.txt"})
        EXPECT_EQ(stat(outside.file(name).c_str(), &info), 0) << name << " kept";
    // lstat() looks at the name itself instead of following a link, so its failure means that
    // neither a link nor a folder is left there.
    EXPECT_NE(lstat(dir.file(".velmora-staging").c_str(), &info), 0) << "the link and the staging folder went";
    EXPECT_EQ(stat(dir.file("data/deep").c_str(), &info), 0) << "the package was installed";
}

TEST(PackageInstaller, ThePackageInflatesTo64TimesItsSizeAt2GBAndLeaves64MBFree)
{
    constexpr uint64_t kMB = 1ull << 20;
    struct Case {
        uint64_t package;
        uint64_t free;
        uint64_t cap;
    };
    // The cap is the smallest of 64 times the package, 2048 MB and the free space less 64 MB. 32
    // MB reaches the ceiling exactly and 100 MB would pass it at 6400 MB. With 100 MB free, a 1 MB
    // package gets 36 MB instead of 64. With only 10 MB free the result has to be 0, where an
    // unsigned subtraction would wrap round to a huge cap.
    const Case cases[] = {
        {1024, UINT64_MAX, 64 * 1024},
        {kMB, UINT64_MAX, 64 * kMB},
        {32 * kMB, UINT64_MAX, 2048 * kMB},
        {100 * kMB, UINT64_MAX, 2048 * kMB},
        {UINT64_MAX, UINT64_MAX, 2048 * kMB},
        {kMB, 100 * kMB, 36 * kMB},
        {kMB, 64 * kMB, 0},
        {kMB, 10 * kMB, 0},
        {0, UINT64_MAX, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PackageInstaller::inflateCap(c.package, c.free), c.cap) << c.package << " bytes, " << c.free << " free";
}

// Whatever is in the folder, by relative name.
std::vector<std::string> contents(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        names.push_back(std::filesystem::relative(entry.path(), folder).string());
    // Directory iteration has no fixed order, so the names are sorted to make the lists
    // comparable. Folders are listed too, so a leftover empty one would show.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(PackageInstaller, ABombStopsAtItsCapCountingTheBytesInflated)
{
    gxtest::TempDir dir;
    std::ofstream(dir.file("keep.txt")) << "installed";
    const std::string bomb = VELMORA_TEST_PACKAGES "/1.3.0_bomb.zip";
    struct stat info;
    ASSERT_EQ(stat(bomb.c_str(), &info), 0);
    // 64 KB times 64 is 4194304 bytes, exactly the size of zeros.bin, so a zip below 64 KB is
    // certain to run past its cap.
    ASSERT_LT(info.st_size, 64 * 1024) << "a few KB on disk";
    std::string refused;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(PackageInstaller::unpack(bomb, dir.path(), &refused, 1024));
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(refused, "zeros.bin");
    // UINT64_MAX takes the free space out of the sum, leaving 64 times the file's size. The log
    // must quote this figure, so the 1024 passed above does not lower the cap.
    const uint64_t cap = PackageInstaller::inflateCap(static_cast<uint64_t>(info.st_size), UINT64_MAX);
    EXPECT_EQ(log, "GX: package 1.3.0_bomb.zip inflates past its cap of " + std::to_string(cap) + " bytes\n");
    EXPECT_EQ(contents(dir.path()), std::vector<std::string>{"keep.txt"}) << "no staging folder, nothing installed";

    // Listed as large as what it holds, it is no bomb.
    EXPECT_TRUE(PackageInstaller::unpack(bomb, dir.path(), &refused, 1u << 20)) << refused;
    ASSERT_EQ(stat(dir.file("zeros.bin").c_str(), &info), 0);
    EXPECT_EQ(info.st_size, 4194304);
}

TEST(PackageInstaller, MoreThanTwentyThousandEntriesAreRefusedBeforeAnyIsWritten)
{
    gxtest::TempDir dir;
    const std::string package = dir.file("1.3.0_crowd.zip");
    zipFile zip = zipOpen64(package.c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(zip, nullptr);
    // The loop includes kMaxEntries itself, so it writes 20001 entries, one more than allowed.
    for (uint64_t i = 0; i <= PackageInstaller::kMaxEntries; ++i) {
        const std::string name = "crowd/" + std::to_string(i);
        zip_fileinfo entry{};
        // The entries are stored without data, so the package inflates to nothing and only their
        // number can be the reason for the refusal.
        ASSERT_EQ(zipOpenNewFileInZip(zip, name.c_str(), &entry, nullptr, 0, nullptr, 0, nullptr, 0, 0), ZIP_OK);
        ASSERT_EQ(zipCloseFileInZip(zip), ZIP_OK);
    }
    ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
    // A folder apart from the one with the zip, so that it can be expected to stay empty.
    gxtest::TempDir storage;
    // Starts with a text so that the empty name expected below must have been set by unpack().
    std::string refused = "unset";
    testing::internal::CaptureStdout();
    EXPECT_FALSE(PackageInstaller::unpack(package, storage.path(), &refused));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "GX: package 1.3.0_crowd.zip holds 20001 entries, more than 20000\n");
    EXPECT_EQ(refused, "") << "the package as a whole";
    EXPECT_TRUE(contents(storage.path()).empty());
}

}  // namespace
