#include "Classes/sound/CSoundMgr.h"
#include "gxaudio/SimpleAudioEngine.h"
#include "tests/Classes/sound/SoundMgrFixture.h"
#include "tests/gxaudio/AudioFixtures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

namespace gxtest {
namespace {

// The main theme is a 220 Hz tone, the fight-result effect one at 880 Hz.
constexpr double kMusicHz = 220;
constexpr double kEffectHz = 880;

// OpenAL reads its configuration once per process.
const TempDir& outputFolder()
{
    static TempDir folder;
    return folder;
}

class SoundMgrWaveTest : public SoundMgrTest {
protected:
    void SetUp() override
    {
        std::ofstream(outputFolder().file("alsoft.conf")) << waveWriterConfig(wavePath());
        setenv("ALSOFT_CONF", outputFolder().file("alsoft.conf").c_str(), 1);
        setenv("ALSOFT_DRIVERS", "wave", 1);
        SoundMgrTest::SetUp();
    }
    static std::string wavePath() { return outputFolder().file("mix.wav"); }

    // Plays the main theme and the fight-result effect for a second.
    void playScreen()
    {
        sound()->PlayBackgroundSound(0, true);
        sound()->PlayEffect(6);
        std::this_thread::sleep_for(std::chrono::milliseconds(1100));
        gxaudio::SimpleAudioEngine::end();
    }
};

TEST_F(SoundMgrWaveTest, MusicAndEffectBothSound)
{
    startWithSwitches(true, true);
    playScreen();
    EXPECT_GT(toneAmplitude(wavePath(), kMusicHz, 0.3, 0.9), 0.1);
    EXPECT_GT(toneAmplitude(wavePath(), kEffectHz, 0.3, 0.9), 0.1);
}

TEST_F(SoundMgrWaveTest, MusicOffLeavesOnlyTheEffect)
{
    startWithSwitches(false, true);
    playScreen();
    EXPECT_LT(toneAmplitude(wavePath(), kMusicHz, 0.3, 0.9), 0.005);
    EXPECT_GT(toneAmplitude(wavePath(), kEffectHz, 0.3, 0.9), 0.1);
}

}  // namespace
}  // namespace gxtest
