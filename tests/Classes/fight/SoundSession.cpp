/*
 * Builds the settings and the sound manager over a temporary writable folder, and on destruction
 * stops the audio engine before dropping either of them.
 */
#include "tests/Classes/fight/SoundSession.h"

#include "Classes/sound/CSoundMgr.h"
#include "Classes/userdefault/CUserDefaultMgr.h"
#include "gx/platform/linux/GXFileUtilsIOS.h"
#include "gx/platform/linux/GXUserDefaultStore.h"
#include "gx/support/GXUserDefault.h"
#include "gxaudio/SimpleAudioEngine.h"
#include "tests/support/Singletons.h"

namespace fighttest {

SoundSession::SoundSession()
{
    gx::GXFileUtilsIOS::setWritableRoot(m_writable.path());
    gx::GXUserDefaultStore::purgeStandardStore();
    // The settings are made before the sound manager and dropped after it, so they exist for its
    // whole life.
    CUserDefaultMgr::s_instance = new CUserDefaultMgr();
    CSoundMgr::s_instance = new CSoundMgr();
    CSoundMgr::s_instance->init();
}

SoundSession::~SoundSession()
{
    gxaudio::SimpleAudioEngine::end();
    gxtest::dropInstance(CSoundMgr::s_instance);
    gxtest::dropInstance(CUserDefaultMgr::s_instance);
    gx::GXUserDefault::purgeSharedUserDefault();
    gx::GXUserDefaultStore::purgeStandardStore();
}

}  // namespace fighttest
