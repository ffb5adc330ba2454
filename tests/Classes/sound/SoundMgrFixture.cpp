/*
 * Builds and takes down the surroundings of a sound test: bundle, two temporary folders, settings
 * and sound manager. The switches must be stored before init() runs, since init() reads them.
 */
#include "tests/Classes/sound/SoundMgrFixture.h"

#include "Classes/userdefault/CUserDefaultMgr.h"
#include "gx/platform/GXFileUtils.h"
#include "gx/platform/linux/GXFileUtilsIOS.h"
#include "gx/platform/linux/GXUserDefaultStore.h"
#include "gx/support/GXUserDefault.h"
#include "gxaudio/SimpleAudioEngine.h"

#include <cstdlib>

namespace gxtest {

void SoundMgrTest::SetUp()
{
    m_writable = std::make_unique<TempDir>();
    m_caches = std::make_unique<TempDir>();
    gx::GXFileUtilsIOS::setBundleRoot(VELMORA_BUNDLE_DIR);
    gx::GXFileUtils::sharedFileUtils()->purgeCachedEntries();
    gx::GXFileUtilsIOS::setWritableRoot(m_writable->path());
    setenv("XDG_CACHE_HOME", m_caches->path().c_str(), 1);
    // Dropped once both folders are set, so that the settings are opened anew and not carried over
    // from an earlier test.
    gx::GXUserDefaultStore::purgeStandardStore();
    Singleton<CUserDefaultMgr>::s_instance = new CUserDefaultMgr();
    Singleton<CSoundMgr>::s_instance = new CSoundMgr();
}

void SoundMgrTest::TearDown()
{
    // Playback ends before the manager is deleted, and the settings manager goes before the stores
    // are purged.
    gxaudio::SimpleAudioEngine::end();
    delete Singleton<CSoundMgr>::s_instance;
    Singleton<CSoundMgr>::s_instance = nullptr;
    delete Singleton<CUserDefaultMgr>::s_instance;
    Singleton<CUserDefaultMgr>::s_instance = nullptr;
    gx::GXUserDefault::purgeSharedUserDefault();
    gx::GXUserDefaultStore::purgeStandardStore();
}

void SoundMgrTest::startWithSwitches(bool music, bool effects)
{
    Singleton<CUserDefaultMgr>::s_instance->SetBoolForKey("switch_sound", music);
    Singleton<CUserDefaultMgr>::s_instance->SetBoolForKey("switch_soundeffect", effects);
    sound()->init();
}

}  // namespace gxtest
