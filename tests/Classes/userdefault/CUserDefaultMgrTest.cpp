/*
 * Tests the settings manager on storage in temporary directories, so that no test reads the user's
 * real settings or those of another test. A restart is imitated by purging the shared user default
 * and the store beneath it, after which a value can only come from disk.
 */
#include "Classes/userdefault/CUserDefaultMgr.h"
#include "gx/platform/linux/GXFileUtilsIOS.h"
#include "gx/platform/linux/GXUserDefaultStore.h"
#include "gx/support/GXUserDefault.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace gxtest {
namespace {

class CUserDefaultMgrTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gx::GXFileUtilsIOS::setWritableRoot(m_writable.path());
        setenv("XDG_CACHE_HOME", m_caches.path().c_str(), 1);
        // Purged after the two directories are set, so that a store opened earlier with other
        // paths is not used again.
        gx::GXUserDefaultStore::purgeStandardStore();
    }
    void TearDown() override
    {
        // The same order as in restart(): the user default goes first, then the store under it.
        gx::GXUserDefault::purgeSharedUserDefault();
        gx::GXUserDefaultStore::purgeStandardStore();
    }
    // What the next launch of the game reads: everything in memory is gone.
    static void restart()
    {
        gx::GXUserDefault::purgeSharedUserDefault();
        gx::GXUserDefaultStore::purgeStandardStore();
    }

    TempDir m_writable;
    TempDir m_caches;
    CUserDefaultMgr m_settings;
};

TEST_F(CUserDefaultMgrTest, FreshInstallHasBothSoundSwitchesOn)
{
    // The key has no stored value, so the answer is the default passed in, true.
    EXPECT_TRUE(m_settings.GetBoolForKey("switch_sound", true));
    EXPECT_TRUE(m_settings.GetBoolForKey("switch_soundeffect", true));
    EXPECT_EQ(m_settings.GetStringForKey("userlocal", ""), "");
}

TEST_F(CUserDefaultMgrTest, SettingsSurviveARestartWithoutFlush)
{
    m_settings.SetBoolForKey("switch_sound", false);
    m_settings.SetStringForKey("userlocal", "{\"servers\":[{\"id\":3}]}");
    restart();
    // The default passed is true, so false can only be the value stored before the restart.
    EXPECT_FALSE(m_settings.GetBoolForKey("switch_sound", true));
    // This switch was never set, and saving the other one must not have stored a value for it.
    EXPECT_TRUE(m_settings.GetBoolForKey("switch_soundeffect", true));
    EXPECT_EQ(m_settings.GetStringForKey("userlocal", ""), "{\"servers\":[{\"id\":3}]}");
}

}  // namespace
}  // namespace gxtest
