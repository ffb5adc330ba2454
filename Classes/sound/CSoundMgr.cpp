/*
 * Plays music and effects by number through the shared audio engine. An id indexes one table of
 * file names, and starting a sound requires both a valid id and its switch turned on. The switches
 * begin on and take their stored values once init has run.
 */
#include "Classes/sound/CSoundMgr.h"

#include "Classes/userdefault/CUserDefaultMgr.h"
#include "gxaudio/SimpleAudioEngine.h"

#include <utility>

namespace {

// Guards the table index: 0 and 18 pass, -1 and 19 do not.
bool validSoundId(int id) { return id >= 0 && id < CSoundMgr::kSoundCount; }

// Creates the settings manager on first use and leaves it in the shared slot, so later users of
// that slot get the same object.
CUserDefaultMgr* settings()
{
    if (!Singleton<CUserDefaultMgr>::s_instance)
        Singleton<CUserDefaultMgr>::s_instance = new CUserDefaultMgr();
    return Singleton<CUserDefaultMgr>::s_instance;
}

}  // namespace

// The position is the sound id, so the order must not change: kClickSound is 1 and has to stay
// button6.
const char* const CSoundMgr::bksoundfiles[kSoundCount] = {
    "sound/beijingmain.mp3",  "sound/button6.mp3",   "sound/duobaojingji.mp3", "sound/fail.mp3",
    "sound/fight.mp3",        "sound/story.mp3",     "sound/win.mp3",          "sound/zhenguozhan.mp3",
    "sound/zhuangbei.mp3",    "sound/diaoqian.mp3",  "sound/shengji.mp3",      "sound/kaibaoxiang.mp3",
    "sound/levelup.mp3",      "sound/tianti.mp3",    "sound/jiaozhan.mp3",     "sound/qx_gotEXP.mp3",
    "sound/qx_RUN.mp3",       "sound/chuchang.mp3",  "sound/shangdian.mp3",
};

std::function<void(int)> CSoundMgr::s_effectListener;

void CSoundMgr::SetEffectListener(std::function<void(int)> listener)
{
    s_effectListener = std::move(listener);
}

void CSoundMgr::init()
{
    // The second argument makes a switch count as on while nothing is stored for it.
    m_bBackSoundEnable = settings()->GetBoolForKey("switch_sound", true);
    m_bSoundEffectEnable = settings()->GetBoolForKey("switch_soundeffect", true);
}

void CSoundMgr::PlayBackgroundSound(int id, bool loop)
{
    if (m_bBackSoundEnable && validSoundId(id))
        gxaudio::SimpleAudioEngine::sharedEngine()->playBackgroundMusic(bksoundfiles[id], loop);
}

void CSoundMgr::PlayEffect(int id)
{
    // The listener gets the id unchecked: 25 is heard here but plays nothing. The test is needed
    // because calling an empty std::function throws.
    if (s_effectListener)
        s_effectListener(id);
    if (m_bSoundEffectEnable && validSoundId(id))
        gxaudio::SimpleAudioEngine::sharedEngine()->playEffect(bksoundfiles[id], false);
}

void CSoundMgr::Play(int id)
{
    // Goes through the virtual PlayEffect, so a derived manager in the slot receives the call.
    // None is created here.
    if (s_instance)
        s_instance->PlayEffect(id);
}

void CSoundMgr::StopAllEffect() { gxaudio::SimpleAudioEngine::sharedEngine()->stopAllEffects(); }

void CSoundMgr::StopBackgroundSound() { gxaudio::SimpleAudioEngine::sharedEngine()->stopBackgroundMusic(false); }

void CSoundMgr::PauseBackgroundSound() { gxaudio::SimpleAudioEngine::sharedEngine()->pauseBackgroundMusic(); }

void CSoundMgr::ResumeBackgroundSound()
{
    // Pausing ignores the switch but resuming obeys it, so music paused before being switched off
    // stays silent.
    if (m_bBackSoundEnable)
        gxaudio::SimpleAudioEngine::sharedEngine()->resumeBackgroundMusic();
}

bool CSoundMgr::IsBackgroundSoundPlaying() { return gxaudio::SimpleAudioEngine::sharedEngine()->isBackgroundMusicPlaying(); }
