#ifndef CLASSES_SOUND_CSOUNDMGR_H
#define CLASSES_SOUND_CSOUNDMGR_H

#include "gx/support/Singleton.h"

#include <functional>

// The game's sound entry: music and effects by sound id (0 to 18, one table
// for both), honouring the player's music and effect switches. Ids outside
// the table are ignored.
class CSoundMgr : public Singleton<CSoundMgr> {
public:
    static constexpr int kSoundCount = 19;
    // The effect of a button pressed.
    static constexpr int kClickSound = 1;
    static const char* const bksoundfiles[kSoundCount];

    ~CSoundMgr() override = default;

    // Reads the two switches from the settings.
    void init();

    // Virtual so that a test can stand in for the sound and hear what was asked.
    virtual void PlayBackgroundSound(int id, bool loop);
    virtual void PlayEffect(int id);
    virtual void StopAllEffect();
    // The effect through the game's sound; nothing while there is none.
    static void Play(int id);
    virtual void StopBackgroundSound();
    void PauseBackgroundSound();
    void ResumeBackgroundSound();
    bool IsBackgroundSoundPlaying();
    // Memory only: nothing is stored, started or stopped.
    void SetBackSoundEnable(bool enable) { m_bBackSoundEnable = enable; }
    void SetSoundEffectEnable(bool enable) { m_bSoundEffectEnable = enable; }

    bool IsBackSoundEnable() const { return m_bBackSoundEnable; }
    bool IsSoundEffectEnable() const { return m_bSoundEffectEnable; }

    // Hears the id of every effect asked for, switched on or not (the
    // tests' record of what a screen played); empty: none.
    static void SetEffectListener(std::function<void(int)> listener);

private:
    static std::function<void(int)> s_effectListener;

    bool m_bBackSoundEnable = true;
    bool m_bSoundEffectEnable = true;
};

#endif
