/*
 * Checks the account values CServerLogin holds in memory and the user name it writes to the
 * settings. The fixture points the platform's writable root at a temporary folder before each test
 * and away from it afterwards, so no saved name passes from one test to the next. The second test
 * saves through one object and reads back through a new one.
 */
#include "Classes/network/CServerLogin.h"

#include "gx/platform/GXFileUtils.h"
#include "gx/platform/linux/GXFileUtilsIOS.h"
#include "gx/platform/linux/GXUserDefaultStore.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

// A fresh writable folder, and so fresh settings, per test.
class ServerLoginTest : public ::testing::Test {
protected:
    void SetUp() override { useWritableFolder(m_writable.path()); }
    void TearDown() override { useWritableFolder(""); }

    // The settings store and the file utilities are dropped before the root changes, so whatever
    // is read next comes from the given folder and not from an instance made for the last one.
    static void useWritableFolder(const std::string& path)
    {
        gx::GXUserDefaultStore::purgeStandardStore();
        gx::GXFileUtils::purgeFileUtils();
        gx::GXFileUtilsIOS::setWritableRoot(path);
    }

    gxtest::TempDir m_writable;
};

TEST_F(ServerLoginTest, BeforeAnyLoginEverythingIsEmpty)
{
    CServerLogin login;
    EXPECT_EQ(login.GetUserID(), "");
    EXPECT_EQ(login.GetSession(), "");
    EXPECT_EQ(login.GetUserName(), "");
    EXPECT_EQ(login.GetLoginType(), 0);
    EXPECT_EQ(login.GetLastPwd(), "") << "nothing saved";
    EXPECT_EQ(login.GetLastName(), "") << "nothing saved";
}

TEST_F(ServerLoginTest, KeepsTheAccountStateAndSavesTheName)
{
    CServerLogin login;
    login.SetUserID("acct-77");
    login.SetSession("acct-session");
    login.SetUserName("isotaka");
    login.SetPwd("hunter2");
    login.SetLoginType(1);
    // A null id clears the stored one to an empty string; the session and login type set before it
    // stay.
    login.SetUserID(nullptr);
    EXPECT_EQ(login.GetUserID(), "");
    EXPECT_EQ(login.GetSession(), "acct-session");
    EXPECT_EQ(login.GetLoginType(), 1);

    login.SaveLoginInfo();
    EXPECT_EQ(login.GetLastName(), "isotaka");
    // No credential store is reachable here: the password is kept nowhere.
    EXPECT_EQ(login.GetLastPwd(), "");
    // The folder is the same, but the purge forces the name to be read back from what was saved.
    useWritableFolder(m_writable.path());
    EXPECT_EQ(CServerLogin().GetLastName(), "isotaka") << "the name outlives the process";
}

}  // namespace
