/*
 * Checks the identifier that marks one install: an upper-case random UUID, made on first request
 * and kept in a file under the writable folder. The fixture gives each test its own temporary
 * folder, so the first request in a test is a first launch unless the test writes the file itself.
 * Other processes of the same install are forked children that send their identifier back through
 * a pipe. Starting and finishing a child are separate steps, so several can run at once.
 */
#include "Commom_ios/platform/linux/GXDeviceIdentity.h"
#include "gx/platform/GXFileUtils.h"
#include "gx/platform/linux/GXFileUtilsIOS.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using gx::GXDeviceIdentity;

class GXDeviceIdentityTest : public ::testing::Test {
protected:
    void SetUp() override { useWritableFolder(m_writable.path()); }
    void TearDown() override { useWritableFolder(""); }

    // TearDown calls it too, while m_writable still exists, because gtest destroys the fixture's
    // members only after TearDown.
    static void useWritableFolder(const std::string& path)
    {
        gx::GXFileUtils::purgeFileUtils();
        gx::GXFileUtilsIOS::setWritableRoot(path);
    }

    std::string identifierFile() const { return m_writable.file(GXDeviceIdentity::kFileName); }

    // Gives the first line without its newline. A file that cannot be opened gives the empty text,
    // so a comparison fails instead of throwing.
    std::string fileText() const
    {
        std::ifstream file(identifierFile());
        std::string line;
        std::getline(file, line);
        return line;
    }

    // The child's process id and the read end of its pipe. finishChild closes the pipe and reaps
    // the process, so pass each child to it once.
    struct Child {
        pid_t pid;
        int output;
    };

    // Another process of the same install, asking for the identifier.
    static Child startChild()
    {
        int fds[2];
        if (pipe(fds) != 0) {
            return {-1, -1};
        }
        const pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            // The fork copies the parent's memory, so the shared file utils are dropped before the
            // child asks.
            gx::GXFileUtils::purgeFileUtils();
            const std::string identifier = GXDeviceIdentity::installIdentifier();
            const ssize_t written = write(fds[1], identifier.data(), identifier.size());
            // _exit skips the exit handlers and buffered output copied from the test process. Code
            // 1 reports a short write.
            _exit(written == ssize_t(identifier.size()) ? 0 : 1);
        }
        // The parent must let go of the write end, or the read in finishChild would never see the
        // end of the data. Doing it here also keeps later children from inheriting it.
        close(fds[1]);
        return {pid, fds[0]};
    }

    static std::string finishChild(const Child& child)
    {
        if (child.pid < 0) {
            return "no child";
        }
        std::string text;
        char buffer[64];
        // Reads to the end of the pipe before waiting, and joins the pieces if the text arrives in
        // more than one.
        for (ssize_t count; (count = read(child.output, buffer, sizeof(buffer))) > 0;) {
            text.append(buffer, size_t(count));
        }
        close(child.output);
        int status = 0;
        waitpid(child.pid, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? text : "child failed";
    }

    static std::string identifierFromChild() { return finishChild(startChild()); }

    gxtest::TempDir m_writable;
};

// The 4 that opens the third group is the UUID version for random ones, and 8, 9, A or B opens the
// fourth as the variant. Lower-case digits do not match.
const std::regex kUpperCaseUuid("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}");

TEST_F(GXDeviceIdentityTest, MadeOnceAsARandomUuidAndKeptAcrossCalls)
{
    const std::string first = GXDeviceIdentity::installIdentifier();
    EXPECT_TRUE(std::regex_match(first, kUpperCaseUuid)) << first;
    EXPECT_EQ(GXDeviceIdentity::installIdentifier(), first);
    EXPECT_EQ(fileText(), first);
}

TEST_F(GXDeviceIdentityTest, AnotherProcessReadsTheSameIdentifier)
{
    const std::string first = GXDeviceIdentity::installIdentifier();
    EXPECT_EQ(identifierFromChild(), first);
    EXPECT_EQ(identifierFromChild(), first);
}

TEST_F(GXDeviceIdentityTest, FirstLaunchesAtOnceAgreeOnOne)
{
    // All four start before the first is waited for, so they compete to create the file. The
    // parent asks last and must get the same identifier.
    std::vector<Child> children;
    for (int i = 0; i < 4; ++i) {
        children.push_back(startChild());
    }
    std::vector<std::string> identifiers;
    for (const Child& child : children) {
        identifiers.push_back(finishChild(child));
    }
    EXPECT_TRUE(std::regex_match(identifiers[0], kUpperCaseUuid)) << identifiers[0];
    for (const std::string& identifier : identifiers) {
        EXPECT_EQ(identifier, identifiers[0]);
    }
    EXPECT_EQ(GXDeviceIdentity::installIdentifier(), identifiers[0]);
}

TEST_F(GXDeviceIdentityTest, FileIsReadableByItsOwnerOnly)
{
    GXDeviceIdentity::installIdentifier();
    struct stat info {};
    ASSERT_EQ(stat(identifierFile().c_str(), &info), 0);
    // The mask drops the file type and keeps the permission bits; 0600 is read and write for the
    // owner alone.
    EXPECT_EQ(info.st_mode & 07777, 0600u);
}

TEST_F(GXDeviceIdentityTest, EachInstallHasItsOwn)
{
    const std::string first = GXDeviceIdentity::installIdentifier();
    // The first folder still exists here, so the new identifier comes from the change of folder
    // and not from a lost file.
    gxtest::TempDir otherInstall;
    useWritableFolder(otherInstall.path());
    EXPECT_NE(GXDeviceIdentity::installIdentifier(), first);
}

TEST_F(GXDeviceIdentityTest, LowerCaseFileReadsInTheStandardForm)
{
    std::ofstream(identifierFile()) << "0f8fad5b-d9cb-469f-a165-70867728950e\n";
    EXPECT_EQ(GXDeviceIdentity::installIdentifier(), "0F8FAD5B-D9CB-469F-A165-70867728950E");
}

TEST_F(GXDeviceIdentityTest, DamagedFileIsReplacedByAFreshIdentifier)
{
    // In order: nothing, plain words, a UUID one digit short (35 characters instead of 36), and
    // one of the right length with an X where the first hyphen belongs.
    const char* damaged[] = {"", "not an identifier", "0F8FAD5B-D9CB-469F-A165-70867728950", "0F8FAD5BXD9CB-469F-A165-70867728950E"};
    for (const char* text : damaged) {
        std::ofstream(identifierFile(), std::ios::trunc) << text;
        const std::string identifier = GXDeviceIdentity::installIdentifier();
        EXPECT_TRUE(std::regex_match(identifier, kUpperCaseUuid)) << "after \"" << text << "\": " << identifier;
        EXPECT_EQ(fileText(), identifier);
    }
}

TEST_F(GXDeviceIdentityTest, NoWritableFolderGivesTheEmptyText)
{
    // A plain file stands where a parent folder is needed, so nothing can be created below it,
    // whatever the user's rights.
    const std::string blocker = m_writable.file("plain-file");
    std::ofstream(blocker) << "x";
    useWritableFolder(blocker + "/data/");
    EXPECT_EQ(GXDeviceIdentity::installIdentifier(), "");
}

}  // namespace
