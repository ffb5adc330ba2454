/*
 * Checks that the engine and the facade above it stay callable when no audio device can be opened.
 * The tests switch nothing off themselves, so they need a process in which OpenAL finds no device.
 * Calls that would start a sound answer with a refusal, and the others return without effect.
 */
#include "gxaudio/GAAudioManager.h"
#include "gxaudio/GALongAudioSource.h"
#include "gxaudio/GASoundEngine.h"
#include "gxaudio/GASoundSource.h"
#include "gxaudio/SimpleAudioEngine.h"
#include "tests/gxaudio/AudioFixtures.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <vector>

namespace gxtest {
namespace {

TEST(NoAudioDeviceTest, EngineStartsWithoutSound)
{
    gx::GASoundEngine engine;
    EXPECT_FALSE(engine.functioning());
    EXPECT_EQ(engine.sourceTotal(), 0);
    std::vector<short> pcm(100, 0);
    EXPECT_FALSE(engine.loadBufferFromData(0, pcm.data(), 0x1101, 200, 44100));
    EXPECT_EQ(engine.playSound(0, 0, 1, 0, 1, false), gx::kGASoundNotPlayed);
    EXPECT_EQ(engine.soundSourceForSound(0, 0), nullptr);
    // These calls have no sources to work on and are expected just to return.
    engine.setMute(true);
    engine.stopAllSounds();
    const int sizes[] = {0};
    engine.defineSourceGroups(sizes, 1);
}

TEST(NoAudioDeviceTest, FacadeAnswersNotPlayed)
{
    TempDir dir;
    ASSERT_TRUE(writeTone(dir.file("tone.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 440, 0.2));
    gxaudio::SimpleAudioEngine* audio = gxaudio::SimpleAudioEngine::sharedEngine();
    // The tone file exists and is a plain 16-bit WAV, so the refusal comes from the absent device
    // and not from the file.
    EXPECT_EQ(audio->playEffect(dir.file("tone.wav").c_str()), gx::kGASoundNotPlayed);
    audio->playBackgroundMusic(dir.file("tone.wav").c_str(), true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->stopAllEffects();
    audio->setEffectsVolume(0.5f);
    audio->stopBackgroundMusic();
    gxaudio::SimpleAudioEngine::end();
    // The second end finds the shared engine already gone and must do nothing.
    gxaudio::SimpleAudioEngine::end();
}

}  // namespace
}  // namespace gxtest
