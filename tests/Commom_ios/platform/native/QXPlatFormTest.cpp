/*
 * Checks QXPlatForm's static functions by their answers and by the settings file, folders and
 * environment behind them. The e-mail check runs as a plain table, while the other tests run on
 * PlatformTest, whose writable folder holds the install identifier and the saved settings. The
 * device key is built on the device identifier, so tests that disturb the identifier's file watch
 * both answers. The environment and the game hooks belong to the whole process, so a test that
 * sets one clears it again before it ends.
 */
#include "Commom_ios/platform/native/QXPlatForm.h"

#include "Commom_ios/platform/linux/GXAppSettings.h"
#include "Commom_ios/platform/linux/GXDeviceIdentity.h"
#include "Commom_ios/platform/native/NativeGameHooks.h"
#include "gx/support/md5/Md5Helper.h"
#include "tests/Commom_ios/platform/native/PlatformFixture.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sys/stat.h>

namespace {

// The whole answer has to fit, since the tests use regex_match: 32 hexadecimal digits in upper
// case, nothing before or after.
const std::regex kDigest("[0-9A-F]{32}");

TEST(QXPlatFormEmailTest, FindsAnAddressAnywhereInTheText)
{
    const struct {
        const char* text;
        bool passes;
    } cases[] = {
        {"ninja@example.com", true},
        {"First.Last+tag%x_y-z@mail-1.example.co", true},
        {"ninja@example.museum", true},  // its first four letters complete a match
        {"write to ninja@example.org today", true},
        {"<ninja@example.org>", true},
        {"ninja@localhost", false},      // no dot after the at sign
        {"ninja@example.c", false},      // one letter after the dot
        {"ninja@example.c0m", false},
        {"@example.com", false},
        {"ninja.example.com", false},
        {"ninja@@example.com", false},
        {"ninja@exa mple.com", false},   // a space ends the domain
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(QXPlatForm::CheckEmailFormat(c.text), c.passes) << "\"" << c.text << "\"";
    }
    // Null stands outside the table, whose loop streams each text into its failure message.
    EXPECT_FALSE(QXPlatForm::CheckEmailFormat(nullptr));
}

class QXPlatFormTest : public PlatformTest {};

TEST_F(QXPlatFormTest, DeviceIdentifierIsTheDigestOfTheInstallAndBundleIdentifiers)
{
    const std::string identifier = QXPlatForm::GetMacAddress();
    EXPECT_TRUE(std::regex_match(identifier, kDigest)) << identifier;
    // The two identifiers are joined with no separator between them, install identifier first.
    EXPECT_EQ(identifier, Md5Helper(gx::GXDeviceIdentity::installIdentifier() + "com.velmora.game"));
    EXPECT_EQ(QXPlatForm::GetMacAddress(), identifier);
}

TEST_F(QXPlatFormTest, DeviceKeyIsTheDigestOfIdentifierAndFixedText)
{
    // Cleared first, so that the development text is used whatever environment the tests were
    // started in.
    unsetenv(gx::kDeviceKeySaltVariable);
    const std::string key = QXPlatForm::GetPlatformKey();
    EXPECT_TRUE(std::regex_match(key, kDigest)) << key;
    EXPECT_EQ(key, Md5Helper(QXPlatForm::GetMacAddress() + gx::kDevelopmentDeviceKeySalt));

    // 41 characters are accepted here, while the 9 of "too-short" are refused in
    // NoKeyWithAMalformedFixedText.
    const std::string salt(41, 'k');
    setenv(gx::kDeviceKeySaltVariable, salt.c_str(), 1);
    // The variable was unset for the call above, so this passes only if it is read again for each
    // key.
    EXPECT_EQ(QXPlatForm::GetPlatformKey(), Md5Helper(QXPlatForm::GetMacAddress() + salt));
    unsetenv(gx::kDeviceKeySaltVariable);
}

TEST_F(QXPlatFormTest, DeviceKeyChangesWithTheIdentifier)
{
    const std::string identifier = QXPlatForm::GetMacAddress();
    const std::string key = QXPlatForm::GetPlatformKey();
    // With its file gone the next lookup has to make a new install identifier, so both digests
    // change. Both old values must be read before this line.
    std::remove(m_writable.file(gx::GXDeviceIdentity::kFileName).c_str());
    EXPECT_NE(QXPlatForm::GetMacAddress(), identifier);
    EXPECT_NE(QXPlatForm::GetPlatformKey(), key);
}

// A failed lookup must never turn into an identifier that every such device
// would share.
TEST_F(QXPlatFormTest, NoIdentifierAndNoKeyWhenTheLookupFails)
{
    // A plain file stands where a parent folder is needed, so nothing can be created below it,
    // even by a user whom folder permissions would not stop.
    const std::string blocker = m_writable.file("plain-file");
    std::ofstream(blocker) << "x";
    useWritableFolder(blocker + "/data/");
    EXPECT_EQ(QXPlatForm::GetMacAddress(), "");
    // The key is empty as well, not a digest of the fixed text alone.
    EXPECT_EQ(QXPlatForm::GetPlatformKey(), "");
}

TEST_F(QXPlatFormTest, NoKeyWithAMalformedFixedText)
{
    setenv(gx::kDeviceKeySaltVariable, "too-short", 1);
    EXPECT_EQ(QXPlatForm::GetPlatformKey(), "");
    unsetenv(gx::kDeviceKeySaltVariable);
}

TEST_F(QXPlatFormTest, LoginNameRoundTrip)
{
    // Starting from "stale" shows that reading with nothing saved overwrites the caller's string.
    std::string name = "stale";
    QXPlatForm::readLoginName(name);
    EXPECT_EQ(name, "");

    QXPlatForm::saveLoginName("ninja\xE5\xBF\x8D");
    QXPlatForm::readLoginName(name);
    EXPECT_EQ(name, "ninja\xE5\xBF\x8D");

    // Null leaves the saved name alone, whereas the empty string further down replaces it.
    QXPlatForm::saveLoginName(nullptr);
    QXPlatForm::readLoginName(name);
    EXPECT_EQ(name, "ninja\xE5\xBF\x8D");

    QXPlatForm::saveLoginName("");
    QXPlatForm::readLoginName(name);
    EXPECT_EQ(name, "");
}

TEST_F(QXPlatFormTest, LoginNameOutlivesTheProcessInTheSettingsFile)
{
    QXPlatForm::saveLoginName("isotaka");
    EXPECT_NE(settingsFileText().find("VelmoraAccount\tisotaka"), std::string::npos) << settingsFileText();
    useWritableFolder(m_writable.path());
    std::string name;
    QXPlatForm::readLoginName(name);
    EXPECT_EQ(name, "isotaka");
}

TEST_F(QXPlatFormTest, RemovesAWholeFolderTree)
{
    // The tree is two folders deep with a file inside, because a plain rmdir() refuses a folder
    // that is not empty.
    const std::string folder = m_writable.file("velmora_res");
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    ASSERT_EQ(mkdir((folder + "/script").c_str(), 0755), 0);
    std::ofstream(folder + "/script/main.lua") << "x";
    EXPECT_TRUE(QXPlatForm::removePathName(folder));
    struct stat info {};
    EXPECT_NE(stat(folder.c_str(), &info), 0);
    EXPECT_FALSE(QXPlatForm::removePathName(folder));
}

TEST_F(QXPlatFormTest, VersionAndDeviceFacts)
{
    EXPECT_EQ(QXPlatForm::appVersion(), "1.0.0");
    // Facts that cannot be given are answered with an empty string.
    EXPECT_EQ(QXPlatForm::GetSystemVersion(), "");
    EXPECT_EQ(QXPlatForm::GetIMEI(), "");
    EXPECT_EQ(QXPlatForm::GetIP(), "");
    EXPECT_EQ(QXPlatForm::GetPhoneNum(), "");
    EXPECT_EQ(QXPlatForm::GetNetType(), "");
    EXPECT_EQ(QXPlatForm::GetOperator(), "");
}

TEST_F(QXPlatFormTest, NoNoticeDialogWithoutANoticeAddress)
{
    testing::internal::CaptureStdout();
    QXPlatForm::showNoticeDialog(nullptr);  // the game told nothing
    int asked = 0;
    GetNativeGameHooks().noticeURL = [&asked] {
        ++asked;
        return std::string();
    };
    QXPlatForm::showNoticeDialog(nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    // One question shows that the hook was asked and its empty address caused the silence.
    EXPECT_EQ(asked, 1);
    // The hook holds a reference to the local counter, so it must go before the test returns.
    GetNativeGameHooks().noticeURL = nullptr;
}

}  // namespace
