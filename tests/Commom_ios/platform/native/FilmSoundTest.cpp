/*
 * Plays a film through the video player and checks that its sound comes out of the audio engine.
 * OpenAL writes the mix to a wave file, which is then measured for the film's tone. The order
 * matters: configure OpenAL, play to the end, shut the engine down, then read the file.
 */
#include "Commom_ios/platform/native/VideoPlayerHelper.h"
#include "gx/platform/linux/GXRunLoop.h"
#include "gxaudio/SimpleAudioEngine.h"
#include "tests/Commom_ios/platform/native/NativeViewFixture.h"
#include "tests/gxaudio/AudioFixtures.h"
#include "tests/support/TempDir.h"

#include <chrono>
#include <cstdlib>
#include <fstream>

namespace {

// The film's sound reaches the audio engine's device, here OpenAL's
// wave-file writer, in real time.
class FilmSoundTest : public nativetest::NativeViewTest {
protected:
    void SetUp() override
    {
        std::ofstream(m_output.file("alsoft.conf")) << gxtest::waveWriterConfig(m_output.file("mix.wav"));
        // Must be set before OpenAL starts, because it reads its configuration then.
        setenv("ALSOFT_CONF", m_output.file("alsoft.conf").c_str(), 1);
        setenv("ALSOFT_DRIVERS", "wave", 1);
        NativeViewTest::SetUp();
        // Replaces the virtual clock that the base SetUp chose, since the sound is written in real
        // time.
        gx::GXRunLoop::mainRunLoop()->setClock(gx::GXRunLoop::Clock::Wall);
    }

    gxtest::TempDir m_output;
};

TEST_F(FilmSoundTest, TheIntroFilmsToneIsHeard)
{
    VideoPlayerHelper::sharedVideoPlayerHelper()->playVideo(nullptr, true, "66", "mp4");
    // Ends the loop if the film never finishes; the state check below then fails.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (g_iPlayVideoState != 0 && std::chrono::steady_clock::now() < deadline) {
        gx::GXRunLoop::mainRunLoop()->waitForNextRefresh();
        gx::GXRunLoop::mainRunLoop()->refresh();
    }
    EXPECT_EQ(g_iPlayVideoState, 0);
    // Closes the device so that the wave file is complete before it is measured.
    gxaudio::SimpleAudioEngine::end();
    // The film sounds a 440 Hz tone for its whole second.
    EXPECT_GT(gxtest::toneAmplitude(m_output.file("mix.wav"), 440, 0.2, 0.8), 0.1);
    // A frequency the film does not contain must stay near silent, which tells a clean tone from
    // noise.
    EXPECT_LT(gxtest::toneAmplitude(m_output.file("mix.wav"), 1000, 0.2, 0.8), 0.02);
}

}  // namespace
