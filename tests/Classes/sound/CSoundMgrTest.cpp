/*
 * Drives the sound manager through the fixture's sound() and checks its two independent switches,
 * one for music and one for effects. A test stores the switches or keeps the defaults, lets init()
 * read them, then plays sounds and asks the manager or playingSources() what is running. A switch
 * turned off blocks new starts, while stopping still works.
 */
#include "Classes/sound/CSoundMgr.h"
#include "gxaudio/GAOpenALAudioData.h"
#include "tests/Classes/sound/SoundMgrFixture.h"
#include "tests/gxaudio/PlayingSources.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace gxtest {
namespace {

TEST_F(SoundMgrTest, FreshInstallPlaysMusicAndEffects)
{
    sound()->init();
    EXPECT_TRUE(sound()->IsBackSoundEnable());
    EXPECT_TRUE(sound()->IsSoundEffectEnable());
    sound()->PlayBackgroundSound(0, true);
    EXPECT_TRUE(sound()->IsBackgroundSoundPlaying());
    sound()->PlayEffect(6);
    // The music is playing too, so playingSources() does not count it.
    EXPECT_EQ(playingSources(), 1);
}

TEST_F(SoundMgrTest, MusicSwitchOffKeepsMusicFromStartingButNotFromStopping)
{
    startWithSwitches(false, true);
    EXPECT_FALSE(sound()->IsBackSoundEnable());
    sound()->PlayBackgroundSound(0, true);
    EXPECT_FALSE(sound()->IsBackgroundSoundPlaying());

    sound()->SetBackSoundEnable(true);
    sound()->PlayBackgroundSound(2, true);
    ASSERT_TRUE(sound()->IsBackgroundSoundPlaying());
    sound()->SetBackSoundEnable(false);
    // Pausing works with the switch off, resuming does not: the music stays paused until the
    // switch is on and ResumeBackgroundSound() is called again.
    sound()->PauseBackgroundSound();
    EXPECT_FALSE(sound()->IsBackgroundSoundPlaying());
    sound()->ResumeBackgroundSound();
    EXPECT_FALSE(sound()->IsBackgroundSoundPlaying());
    sound()->SetBackSoundEnable(true);
    sound()->ResumeBackgroundSound();
    EXPECT_TRUE(sound()->IsBackgroundSoundPlaying());
    sound()->SetBackSoundEnable(false);
    sound()->StopBackgroundSound();
    EXPECT_FALSE(sound()->IsBackgroundSoundPlaying());
}

TEST_F(SoundMgrTest, EffectSwitchOffLetsAPlayingEffectFinish)
{
    startWithSwitches(true, true);
    sound()->PlayEffect(6);
    ASSERT_EQ(playingSources(), 1);
    // The switch matters when an effect starts, so effect 6 plays on and effect 10 is not added.
    sound()->SetSoundEffectEnable(false);
    EXPECT_EQ(playingSources(), 1);
    sound()->PlayEffect(10);
    EXPECT_EQ(playingSources(), 1);
    sound()->StopAllEffect();
    EXPECT_EQ(playingSources(), 0);
}

TEST_F(SoundMgrTest, SwitchesStoredOffStayOffAtTheNextStart)
{
    startWithSwitches(false, false);
    EXPECT_FALSE(sound()->IsBackSoundEnable());
    EXPECT_FALSE(sound()->IsSoundEffectEnable());
    sound()->PlayEffect(1);
    EXPECT_EQ(playingSources(), 0);
}

TEST_F(SoundMgrTest, SoundIdsOutsideTheTableAreIgnored)
{
    sound()->init();
    // Valid ids run from 0 to 18. The last value is the smallest int, written as a subtraction
    // because 2147483648 does not fit an int.
    for (int id : {-1, 19, 20, 1000, -2147483647 - 1}) {
        SCOPED_TRACE(id);
        sound()->PlayBackgroundSound(id, true);
        sound()->PlayEffect(id);
        EXPECT_FALSE(sound()->IsBackgroundSoundPlaying());
        EXPECT_EQ(playingSources(), 0);
    }
}

TEST_F(SoundMgrTest, EveryTableSoundIsInTheBundle)
{
    ASSERT_EQ(CSoundMgr::kSoundCount, 19);
    for (const char* name : CSoundMgr::bksoundfiles) {
        SCOPED_TRACE(name);
        int size = 0;
        int format = 0;
        int rate = 0;
        // The loader hands over a buffer that the caller must free; free() accepts null, so a
        // failed load needs no branch.
        void* data = gx::GAGetOpenALAudioData(std::string(VELMORA_BUNDLE_DIR) + "/" + name, &size, &format, &rate);
        EXPECT_NE(data, nullptr);
        EXPECT_EQ(format, gx::kGAFormatMono16);
        EXPECT_EQ(rate, 44100);
        std::free(data);
    }
}

}  // namespace
}  // namespace gxtest
