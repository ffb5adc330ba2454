/*
 * Tests the file helpers on real files, with a fresh temporary folder in each test that touches
 * the disk. The local helpers make files, look for them and read them back with plain system and
 * stream calls, so a result is not judged by the code under test. Much of the weight lies on
 * deletion: links must go without their targets, a partial failure must still remove what it can,
 * and leftovers of killed writes must be told from files that merely look alike.
 */
#include "gx/platform/linux/FileUtil.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <linux/fs.h>
#include <sstream>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

using gx::FileUtil;

namespace gxtest {
namespace {

// The stream is a temporary that closes at the end of the statement, so the content is on disk
// when this returns. An existing file is truncated first.
void touch(const std::string& path, const std::string& content = "x")
{
    std::ofstream(path, std::ios::binary) << content;
}

// lstat looks at the link itself, so a link counts as existing even when its target is gone.
bool exists(const std::string& path)
{
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}

// A missing file reads as "", the same as an empty one, so a caller that cares has to test for
// existence as well.
std::string contents(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream out;
    out << file.rdbuf();
    return out.str();
}

TEST(FileUtilTest, WithSlashEndsInExactlyOneSlash)
{
    const struct {
        const char* path;
        const char* expected;
    } cases[] = {{"", "/"}, {"/", "/"}, {"a", "a/"}, {"a/", "a/"}, {"/x/y", "/x/y/"}};
    for (const auto& c : cases)
        EXPECT_EQ(FileUtil::withSlash(c.path), c.expected) << "\"" << c.path << "\"";
}

TEST(FileUtilTest, DirectoryTest)
{
    TempDir dir;
    touch(dir.file("f"));
    // The link points to a folder and must pass as one below, so isDirPath has to follow links,
    // unlike removePath.
    symlink(dir.path().c_str(), dir.file("link").c_str());
    EXPECT_TRUE(FileUtil::isDirPath(dir.path()));
    EXPECT_TRUE(FileUtil::isDirPath(dir.file("link")));
    EXPECT_FALSE(FileUtil::isDirPath(dir.file("f")));
    EXPECT_FALSE(FileUtil::isDirPath(dir.file("missing")));
}

// Plants links to an outside folder and an outside file at two depths of the tree. A removal that
// followed either one would delete keep.txt.
TEST(FileUtilTest, RemovesTreesWithoutFollowingLinksOut)
{
    TempDir outside;
    touch(outside.file("keep.txt"));
    TempDir dir;
    std::string tree = dir.file("tree");
    mkdir(tree.c_str(), 0755);
    mkdir((tree + "/sub").c_str(), 0755);
    touch(tree + "/a");
    touch(tree + "/sub/b");
    symlink(outside.path().c_str(), (tree + "/sub/out").c_str());
    symlink(outside.file("keep.txt").c_str(), (tree + "/file-link").c_str());
    EXPECT_TRUE(FileUtil::removePath(tree));
    EXPECT_FALSE(exists(tree));
    EXPECT_TRUE(exists(outside.file("keep.txt"))) << "the link was removed, not its target";

    touch(dir.file("single"));
    EXPECT_TRUE(FileUtil::removePath(dir.file("single")));
    // The file went in the call before, so a path that does not exist is reported as a failure.
    EXPECT_FALSE(FileUtil::removePath(dir.file("single")));
    symlink(outside.path().c_str(), dir.file("top-link").c_str());
    EXPECT_TRUE(FileUtil::removePath(dir.file("top-link")));
    EXPECT_TRUE(exists(outside.file("keep.txt")));
}

// A trailing slash makes the system resolve a link to a folder, so lstat on "link/" describes the
// target. Removal must therefore drop the slashes before it looks, or it would empty the outside
// folder.
TEST(FileUtilTest, ALinkIsRemovedAsALinkWhateverItsTrailingSlashes)
{
    TempDir outside;
    mkdir(outside.file("sub").c_str(), 0755);
    touch(outside.file("keep.txt"));
    touch(outside.file("sub/also.txt"));
    for (const char* suffix : {"", "/", "//"}) {
        TempDir dir;
        ASSERT_EQ(symlink(outside.path().c_str(), dir.file("link").c_str()), 0);
        EXPECT_TRUE(FileUtil::removePath(dir.file("link") + suffix)) << '"' << suffix << '"';
        struct stat info;
        EXPECT_NE(lstat(dir.file("link").c_str(), &info), 0) << "the link itself went";
        EXPECT_TRUE(exists(outside.file("keep.txt"))) << '"' << suffix << '"';
        EXPECT_TRUE(exists(outside.file("sub/also.txt"))) << '"' << suffix << '"';
    }
    // A real folder with a trailing slash must still be removed whole.
    TempDir dir;
    mkdir(dir.file("tree").c_str(), 0755);
    touch(dir.file("tree/a"));
    EXPECT_TRUE(FileUtil::removePath(dir.file("tree/")));
    EXPECT_FALSE(exists(dir.file("tree")));
}

// Makes one entry undeletable and expects removal to report failure, yet still delete what it can.
// The way to block the entry depends on the user, and the test is skipped where neither way works.
TEST(FileUtilTest, UndeletableEntryLeavesTheRestRemoved)
{
    TempDir dir;
    std::string tree = dir.file("tree");
    mkdir(tree.c_str(), 0755);
    touch(tree + "/gone");
    std::string locked = tree + "/locked";
    mkdir(locked.c_str(), 0755);
    touch(locked + "/stuck");
    bool blocked = false;
    int flags = 0;
    int fd = -1;
    if (geteuid() != 0) {
        // Deleting an entry needs write permission on the folder that holds it, not on the file,
        // so the folder is the one made read-only.
        blocked = chmod(locked.c_str(), 0555) == 0;
    } else {
        // Permissions do not stop root; the immutable flag does where the file system has it.
        fd = open((locked + "/stuck").c_str(), O_RDONLY);
        // The flags are read first, both to keep the other bits when the immutable one is added
        // and to have the old value to restore.
        if (fd >= 0 && ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            int immutable = flags | FS_IMMUTABLE_FL;
            blocked = ioctl(fd, FS_IOC_SETFLAGS, &immutable) == 0;
        }
    }
    if (!blocked) {
        if (fd >= 0)
            close(fd);
        GTEST_SKIP() << "no way to make an entry undeletable here";
    }
    EXPECT_FALSE(FileUtil::removePath(tree));
    EXPECT_FALSE(exists(tree + "/gone"));
    EXPECT_TRUE(exists(locked + "/stuck"));
    // The block must be lifted, or the temporary folder could not be deleted afterwards. An open
    // fd means that the flag was used; otherwise the folder's mode was changed.
    if (fd >= 0) {
        ioctl(fd, FS_IOC_SETFLAGS, &flags);
        close(fd);
    } else {
        chmod(locked.c_str(), 0755);
    }
}

TEST(FileUtilTest, AtomicWritesReplaceOrFailCleanly)
{
    TempDir dir;
    std::string path = dir.file("data.bin");
    touch(path, "old contents");
    ASSERT_TRUE(FileUtil::writeFileAtomically(path, "new", 3));
    EXPECT_EQ(contents(path), "new");
    // Null data is allowed with a size of 0 and leaves an empty file, not the old "new".
    EXPECT_TRUE(FileUtil::writeFileAtomically(path, nullptr, 0));
    EXPECT_EQ(contents(path), "");
    struct stat info;
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    // A temporary file made with mkstemp starts as 0600, so a bare rename would leave the file
    // closed to other users.
    EXPECT_EQ(info.st_mode & 0777, 0644u);

    EXPECT_FALSE(FileUtil::writeFileAtomically(dir.file("missing/x"), "a", 1));
    EXPECT_FALSE(FileUtil::writeFileAtomically("", "a", 1));
    int entries = 0;
    DIR* folder = opendir(dir.path().c_str());
    // Names that begin with a dot are not counted, "." and ".." among them, so data.bin alone
    // gives 1.
    while (dirent* entry = readdir(folder))
        entries += entry->d_name[0] != '.';
    closedir(folder);
    EXPECT_EQ(entries, 1) << "no temporary file is left behind";
}

// A leftover is a regular file named after the path plus a dot and six letters or digits.
// "damaged" has seven, "Ab3" three, "Ab-dE9" a hyphen, and "other.png" belongs to another path.
// "folder" does have six letters, but it is a directory and stays.
TEST(FileUtilTest, AWriteFirstRemovesTheTemporaryFilesAKilledWriteOfThePathLeft)
{
    TempDir dir;
    for (const char* left : {"capture.png.Ab3dE9", "capture.png.XXXXXX"})
        touch(dir.file(left));
    for (const char* kept : {"capture.png.damaged", "capture.png.Ab3", "other.png.Ab3dE9", "capture.png.Ab-dE9"})
        touch(dir.file(kept));
    mkdir(dir.file("capture.png.folder").c_str(), 0755);
    EXPECT_TRUE(FileUtil::writeFileAtomically(dir.file("capture.png"), "png", 3));
    EXPECT_FALSE(exists(dir.file("capture.png.Ab3dE9")));
    EXPECT_FALSE(exists(dir.file("capture.png.XXXXXX")));
    for (const char* kept : {"capture.png.damaged", "capture.png.Ab3", "other.png.Ab3dE9", "capture.png.Ab-dE9"})
        EXPECT_TRUE(exists(dir.file(kept))) << kept;
    EXPECT_TRUE(exists(dir.file("capture.png.folder")));
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 6u) << "the written file, the four kept files and the folder";

    // A writer that may share the path keeps every other file, its own half-written ones included.
    touch(dir.file("capture.png.Zq4rT1"));
    // The last argument turns the clean-up off. The planted name fits the leftover pattern, so
    // only that argument saves it.
    EXPECT_TRUE(FileUtil::writeFileAtomically(dir.file("capture.png"), "png2", 4, false));
    EXPECT_TRUE(exists(dir.file("capture.png.Zq4rT1")));
    std::string temporary;
    ASSERT_TRUE(FileUtil::writeTemporaryFile(dir.file("capture.png"), "x", 1, &temporary));
    EXPECT_TRUE(exists(dir.file("capture.png.Zq4rT1"))) << "the first half alone removes nothing";
}

TEST(FileUtilTest, MakesNestedFolders)
{
    TempDir dir;
    EXPECT_TRUE(FileUtil::makeDirectories(dir.file("a/b/c/")));
    EXPECT_TRUE(FileUtil::isDirPath(dir.file("a/b/c")));
    touch(dir.file("plain"));
    // A plain file stands where a parent folder is needed, so nothing can be made below it.
    EXPECT_FALSE(FileUtil::makeDirectories(dir.file("plain/sub")));
}

}  // namespace
}  // namespace gxtest
