#include "gxaudio/SimpleAudioEngine.h"
#include "tests/gxaudio/AudioFixtures.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

namespace gxtest {
namespace {

// OpenAL reads its configuration once per process, so the wave file's folder
// lives as long as the process and every test rewrites the file.
const TempDir& outputFolder()
{
    static TempDir folder;
    return folder;
}

class WaveOutputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::ofstream(outputFolder().file("alsoft.conf")) << waveWriterConfig(wavePath());
        setenv("ALSOFT_CONF", outputFolder().file("alsoft.conf").c_str(), 1);
        setenv("ALSOFT_DRIVERS", "wave", 1);
    }
    static std::string wavePath() { return outputFolder().file("mix.wav"); }
    TempDir m_dir;
};

TEST_F(WaveOutputTest, EffectAndLoopingMusicAreMixed)
{
    ASSERT_TRUE(writeTone(m_dir.file("music.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 440, 0.3));
    ASSERT_TRUE(writeTone(m_dir.file("effect.mp3"), SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 1, 1500, 0.3));
    gxaudio::SimpleAudioEngine* audio = gxaudio::SimpleAudioEngine::sharedEngine();
    audio->playBackgroundMusic(m_dir.file("music.wav").c_str(), true);
    unsigned int effect = audio->playEffect(m_dir.file("effect.mp3").c_str());
    EXPECT_LT(effect, 0xFEEDBABu);
    std::this_thread::sleep_for(std::chrono::milliseconds(1300));
    EXPECT_TRUE(audio->isBackgroundMusicPlaying()) << "a 0.3 s file loops";
    gxaudio::SimpleAudioEngine::end();

    // The music file is 0.3 s long: a second later it still sounds only because it loops.
    EXPECT_GT(toneAmplitude(wavePath(), 440, 0.8, 1.1), 0.1);
    EXPECT_GT(toneAmplitude(wavePath(), 1500, 0.0, 0.25), 0.1);
    EXPECT_LT(toneAmplitude(wavePath(), 1500, 0.8, 1.1), 0.01) << "the effect played once";
}

}  // namespace
}  // namespace gxtest
