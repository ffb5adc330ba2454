/*
 * Exercises the audio facade, the manager behind it and the manager's sound engine with short
 * tones written to a temporary directory before each test. Requests mostly enter through the
 * facade, and their effects are read back from the facade, the manager, the engine or the shared
 * audio session. Manager and session are shared objects, so teardown ends the one and resets the
 * other to keep a test from shaping the next. Work meant for the main thread waits in a queue
 * until a test runs it with GARunMainThreadTasks.
 */
#include "gx/cocoa/GXObject.h"
#include "gx/support/GXNotificationCenter.h"
#include "gx/support/TypeInfo.h"
#include "gxaudio/GAAudioManager.h"
#include "gxaudio/GAAudioSession.h"
#include "gxaudio/GALongAudioSource.h"
#include "gxaudio/GAMainThread.h"
#include "gxaudio/GASoundEngine.h"
#include "gxaudio/GASoundSource.h"
#include "gxaudio/SimpleAudioEngine.h"
#include "gxaudio/platform/linux/GAOpenAL.h"
#include "tests/gxaudio/AudioFixtures.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <chrono>
#include <memory>
#include <thread>

using gx::GAAudioManager;
using gx::GAAudioSession;

namespace gxtest {
namespace {

constexpr int kWav16 = SF_FORMAT_WAV | SF_FORMAT_PCM_16;

class GAAudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(writeTone(m_dir.file("music.wav"), kWav16, 2, 220, 2.0));
        // At 0.15 s this tone ends soon enough for the tests that wait for music to finish by
        // itself.
        ASSERT_TRUE(writeTone(m_dir.file("short.wav"), kWav16, 1, 330, 0.15));
        // Writing this file needs a libsndfile built with MPEG support; without it the assertion
        // fails and the test body is not run.
        ASSERT_TRUE(writeTone(m_dir.file("click.mp3"), SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 1, 880, 0.2));
    }
    void TearDown() override
    {
        gxaudio::SimpleAudioEngine::end();
        GAAudioSession::sharedSession()->setOtherAudioPlayingForTesting(false);
        GAAudioSession::sharedSession()->failActivationsForTesting(0);
        // Runs what is still queued, such as the announcement of a new manager, so that it does
        // not spill into the next test.
        gx::GARunMainThreadTasks();
    }

    std::string file(const char* name) const { return m_dir.file(name); }
    // The accessors below fetch the shared objects afresh on each use, because a test may call
    // end() and a pointer kept from before it could be stale.
    static gxaudio::SimpleAudioEngine* audio() { return gxaudio::SimpleAudioEngine::sharedEngine(); }
    static GAAudioManager* manager() { return GAAudioManager::sharedManager(); }
    static gx::GASoundEngine* engine() { return manager()->soundEngine(); }

    TempDir m_dir;
};

// Playing has two failure codes: a missing file gives the first, a lost context the second.
bool isEffectId(unsigned int id) { return id != gx::kGASoundNotPlayed && id != gx::kGANoSourceAvailable; }

TEST_F(GAAudioManagerTest, EffectsLoadOnceAndReuseFreedIds)
{
    unsigned int first = audio()->playEffect(file("click.mp3").c_str());
    unsigned int second = audio()->playEffect(file("click.mp3").c_str());
    EXPECT_TRUE(isEffectId(first));
    EXPECT_TRUE(isEffectId(second));
    EXPECT_NE(first, second);
    EXPECT_TRUE(engine()->validateBufferId(0));
    EXPECT_FALSE(engine()->validateBufferId(1)) << "the second play loaded the file again";

    // Neither sound was stopped beforehand, and unloading must still free buffer 0. The next load
    // then takes 0 again instead of moving on to 1.
    audio()->unloadEffect(file("click.mp3").c_str());
    EXPECT_FALSE(engine()->validateBufferId(0));
    EXPECT_TRUE(isEffectId(audio()->playEffect(file("click.mp3").c_str())));
    EXPECT_TRUE(engine()->validateBufferId(0));
    EXPECT_FALSE(engine()->validateBufferId(1));

    EXPECT_EQ(audio()->playEffect(file("missing.wav").c_str()), gx::kGASoundNotPlayed);
    // The failure codes themselves are passed on, as happens when a caller does not check the
    // result of a play; these calls have to tolerate them.
    audio()->stopEffect(gx::kGASoundNotPlayed);
    audio()->pauseEffect(gx::kGANoSourceAvailable);
    audio()->resumeEffect(gx::kGASoundNotPlayed);
}

TEST_F(GAAudioManagerTest, VolumesAreClamped)
{
    struct Case {
        float asked;
        float stored;
    };
    // Each value goes through both setters and is read back through the facade, so 1.5 must return
    // as 1 and -2 as 0, while values already within 0 to 1 return unchanged.
    for (Case c : {Case{1.5f, 1.0f}, Case{-2.0f, 0.0f}, Case{0.25f, 0.25f}, Case{1.0f, 1.0f}}) {
        SCOPED_TRACE(c.asked);
        audio()->setBackgroundMusicVolume(c.asked);
        EXPECT_FLOAT_EQ(audio()->getBackgroundMusicVolume(), c.stored);
        audio()->setEffectsVolume(c.asked);
        EXPECT_FLOAT_EQ(audio()->getEffectsVolume(), c.stored);
    }
}

TEST_F(GAAudioManagerTest, SameMusicFileRestartsWithoutReopening)
{
    audio()->playBackgroundMusic(file("music.wav").c_str(), true);
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    // The player's address is the evidence: if it is the same after the second play, the file was
    // not opened again. Only the loop count changes, from -1 for endless repeats to 0 for a single
    // pass.
    const gx::GXMusicPlayer* player = manager()->backgroundMusic()->player();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(manager()->backgroundMusic()->numberOfLoops(), -1);
    audio()->playBackgroundMusic(file("music.wav").c_str(), false);
    EXPECT_EQ(manager()->backgroundMusic()->player(), player);
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    EXPECT_EQ(manager()->backgroundMusic()->numberOfLoops(), 0);

    audio()->pauseBackgroundMusic();
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    audio()->resumeBackgroundMusic();
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    audio()->stopBackgroundMusic();
    audio()->resumeBackgroundMusic();
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying()) << "only paused music resumes";
}

TEST_F(GAAudioManagerTest, MissingMusicFileGivesASilentChannel)
{
    audio()->playBackgroundMusic(file("missing.mp3").c_str(), true);
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    EXPECT_EQ(manager()->backgroundMusic()->player(), nullptr);
    EXPECT_EQ(manager()->backgroundMusic()->state(), 1);
    // There is no player behind the channel now, so these three calls must do nothing rather than
    // reach through a null pointer.
    audio()->pauseBackgroundMusic();
    audio()->resumeBackgroundMusic();
    audio()->rewindBackgroundMusic();
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
}

TEST_F(GAAudioManagerTest, MuteSilencesMusicAndKeepsItFromStarting)
{
    audio()->playBackgroundMusic(file("music.wav").c_str(), true);
    audio()->setMute(true);
    EXPECT_TRUE(manager()->mute());
    EXPECT_TRUE(manager()->backgroundMusic()->mute());
    EXPECT_FLOAT_EQ(engine()->listenerGain(), 0.0f);
    audio()->stopBackgroundMusic();
    // A request made while muted is dropped, not held back: unmuting below brings the listener
    // gain back to 1 but starts no music.
    audio()->playBackgroundMusic(file("music.wav").c_str(), true);
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    audio()->setMute(false);
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    EXPECT_FLOAT_EQ(engine()->listenerGain(), 1.0f);
}

TEST_F(GAAudioManagerTest, EffectsWithTheirOwnPitchPanAndGainOrOnASourceOfTheirOwn)
{
    // The last three arguments are pitch, pan and gain, in that order. The returned id can be
    // handed straight to GAOpenAL to read back what the source was given.
    const unsigned int id = audio()->playEffect(file("short.wav").c_str(), false, 1.5f, -0.5f, 0.25f);
    ASSERT_TRUE(isEffectId(id));
    EXPECT_FLOAT_EQ(gx::GAOpenAL::pitch(id), 1.5f);
    EXPECT_FLOAT_EQ(gx::GAOpenAL::pan(id), -0.5f);
    EXPECT_FLOAT_EQ(gx::GAOpenAL::gain(id), 0.25f);
    EXPECT_EQ(audio()->playEffect(file("missing.wav").c_str(), false, 1.0f, 0.0f, 1.0f), gx::kGASoundNotPlayed);

    // The test owns this source, and it is destroyed at the end of the body, before TearDown ends
    // the engine it plays on. A file that cannot be loaded gives a null pointer instead of a
    // source.
    std::unique_ptr<gx::GASoundSource> source = audio()->soundSourceForFile(file("short.wav").c_str());
    ASSERT_NE(source, nullptr);
    EXPECT_FLOAT_EQ(source->pitch(), 1.0f);
    EXPECT_FLOAT_EQ(source->gain(), 1.0f);
    EXPECT_TRUE(source->play());
    EXPECT_EQ(audio()->soundSourceForFile(file("missing.wav").c_str()), nullptr);
}

TEST_F(GAAudioManagerTest, DisablingTheFacadeDisablesTheManager)
{
    // The facade passes its flag on to the manager in both directions. A play refused while
    // disabled returns the same code as a missing file, so the code alone does not tell the two
    // apart.
    audio()->setEnabled(false);
    EXPECT_FALSE(audio()->enabled());
    EXPECT_FALSE(manager()->enabled());
    EXPECT_EQ(audio()->playEffect(file("short.wav").c_str()), gx::kGASoundNotPlayed);
    audio()->setEnabled(true);
    EXPECT_TRUE(manager()->enabled());
    EXPECT_TRUE(isEffectId(audio()->playEffect(file("short.wav").c_str())));
}

TEST_F(GAAudioManagerTest, OtherAudioAtStartKeepsMusicOffButNotEffects)
{
    // Set before anything in this test reaches for the manager, so that the other audio is already
    // playing when the manager starts.
    GAAudioSession::sharedSession()->setOtherAudioPlayingForTesting(true);
    EXPECT_FALSE(audio()->willPlayBackgroundMusic());
    EXPECT_EQ(manager()->audioSessionCategory(), gx::GAAudioSessionCategory::kAmbient);
    audio()->playBackgroundMusic(file("music.wav").c_str(), true);
    EXPECT_NE(manager()->backgroundMusic()->player(), nullptr) << "loaded";
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    // Pausing and resuming must not become a way to start music that was held back.
    audio()->pauseBackgroundMusic();
    audio()->resumeBackgroundMusic();
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    EXPECT_TRUE(isEffectId(audio()->playEffect(file("short.wav").c_str())));
}

TEST_F(GAAudioManagerTest, ModesChooseCategoryAndMusic)
{
    struct Case {
        int mode;
        gx::GAAudioSessionCategory category;
        bool music;
    };
    // Mode 9 lies outside the range 0 to 4 and is expected to give the same category and music
    // setting as modes 1 and 2. Only mode 0 keeps music off.
    const Case cases[] = {
        {0, gx::GAAudioSessionCategory::kAmbient, false},       {1, gx::GAAudioSessionCategory::kSoloAmbient, true},
        {2, gx::GAAudioSessionCategory::kSoloAmbient, true},    {3, gx::GAAudioSessionCategory::kPlayback, true},
        {4, gx::GAAudioSessionCategory::kPlayAndRecord, true}, {9, gx::GAAudioSessionCategory::kSoloAmbient, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        manager()->setMode(c.mode);
        EXPECT_EQ(manager()->audioSessionCategory(), c.category);
        // The choice has to reach the shared session too, not just the manager's own record of it.
        EXPECT_EQ(GAAudioSession::sharedSession()->category(), c.category);
        EXPECT_EQ(manager()->willPlayBackgroundMusic(), c.music);
    }
    EXPECT_FALSE(manager()->isDeviceMuted());
}

TEST_F(GAAudioManagerTest, FinishedMusicIsReportedOnTheMainThread)
{
    int finished = 0;
    manager()->setBackgroundMusicCompletionListener([&finished]() { ++finished; });
    audio()->playBackgroundMusic(file("short.wav").c_str(), false);
    ASSERT_TRUE(audio()->isBackgroundMusicPlaying());
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The finish arrives as a queued task, so the loop has to run the queue itself or the count
    // would stay at 0. It stops at the first report and gives up after 5 s.
    while (finished == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        gx::GARunMainThreadTasks();
    }
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
}

TEST_F(GAAudioManagerTest, FinishPostedForAChannelThatIsGoneIsDropped)
{
    int finished = 0;
    manager()->setBackgroundMusicCompletionListener([&finished]() { ++finished; });
    gx::GARunMainThreadTasks();  // the manager's own announcement
    audio()->playBackgroundMusic(file("short.wav").c_str(), false);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // This wait deliberately leaves the queue alone: the finish must be posted but not yet
    // delivered when end() takes the channel away.
    while (audio()->isBackgroundMusicPlaying() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_FALSE(audio()->isBackgroundMusicPlaying());
    gxaudio::SimpleAudioEngine::end();
    // The single task is the finish notice. It still runs and is counted, but its channel is gone,
    // so the listener is not called. Running the queue at the top keeps the manager's announcement
    // out of this count.
    EXPECT_EQ(gx::GARunMainThreadTasks(), 1);
    EXPECT_EQ(finished, 0);
}

TEST_F(GAAudioManagerTest, InterruptionDropsAndRestoresTheContext)
{
    audio()->playBackgroundMusic(file("music.wav").c_str(), true);
    GAAudioSession::sharedSession()->beginInterruptionForTesting();
    EXPECT_TRUE(manager()->isInterrupted());
    EXPECT_FALSE(gx::GASoundEngine::isContextCurrent());
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    // The next activation is made to fail once, so the context and music restored below show that
    // a single failure does not end the recovery.
    GAAudioSession::sharedSession()->failActivationsForTesting(1);
    GAAudioSession::sharedSession()->endInterruptionForTesting();
    EXPECT_FALSE(manager()->isInterrupted());
    EXPECT_TRUE(gx::GASoundEngine::isContextCurrent());
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
}

TEST_F(GAAudioManagerTest, PlayWithoutContextRestoresIt)
{
    // Loading the file beforehand leaves the missing context as the only reason for the play below
    // to fail.
    audio()->preloadEffect(file("short.wav").c_str());
    manager()->audioSessionInterrupted();
    EXPECT_FALSE(gx::GASoundEngine::isContextCurrent());
    // The play that finds no context fails with the no-source code but restores the context on the
    // way, so it is the following play that gets a real id.
    EXPECT_EQ(audio()->playEffect(file("short.wav").c_str()), gx::kGANoSourceAvailable);
    EXPECT_TRUE(gx::GASoundEngine::isContextCurrent());
    EXPECT_TRUE(isEffectId(audio()->playEffect(file("short.wav").c_str())));
}

TEST_F(GAAudioManagerTest, ResignBehaviours)
{
    manager()->setResignBehavior(gx::kAMRBStopPlay, false);
    audio()->playBackgroundMusic(file("music.wav").c_str(), true);
    manager()->applicationWillResignActive();
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    // The flag marks music halted by the resign; it clears once becoming active has started the
    // music again.
    EXPECT_TRUE(manager()->backgroundMusic()->systemPaused());
    manager()->applicationDidBecomeActive();
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    EXPECT_FALSE(manager()->backgroundMusic()->systemPaused());

    // The looping music from above is still playing, so the new behaviour can be checked without
    // another play.
    manager()->setResignBehavior(gx::kAMRBDoNothing, false);
    manager()->applicationWillResignActive();
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    manager()->applicationDidBecomeActive();
    // Termination stops the music even when resigning is set to do nothing.
    manager()->applicationWillTerminate();
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
}

TEST_F(GAAudioManagerTest, EndIsIdempotentAndTheEngineComesBack)
{
    audio()->playEffect(file("short.wav").c_str());
    gxaudio::SimpleAudioEngine::end();
    // The manager is already gone, so this second call has nothing to end and must leave the state
    // as it is.
    gxaudio::SimpleAudioEngine::end();
    EXPECT_EQ(GAAudioManager::sharedManagerState(), gx::kAMStateUninitialised);
    // Asking for an effect is enough to bring up a new manager; no separate start call is needed.
    EXPECT_TRUE(isEffectId(audio()->playEffect(file("short.wav").c_str())));
    EXPECT_EQ(GAAudioManager::sharedManagerState(), gx::kAMStateInitialised);
}

// Counts how often it is notified. Deriving from GXObject is what allows its member function to be
// cast to the selector type the notification center takes.
class InitialisedListener : public gx::GXObject {
public:
    void heard(gx::GXObject*) { ++m_count; }
    int m_count = 0;
};

TEST_F(GAAudioManagerTest, MakingTheManagerIsAnnouncedOnceOnTheMainThread)
{
    // Ends any existing manager and empties the queue before the listener registers, so that an
    // earlier announcement cannot be counted.
    GAAudioManager::end();
    gx::GARunMainThreadTasks();
    InitialisedListener listener;
    gx::GXNotificationCenter* center = gx::GXNotificationCenter::sharedNotificationCenter();
    center->addObserver(&listener, static_cast<gx::ObjectSelector>(&InitialisedListener::heard),
                        gx::kGAN_AudioManagerInitialised, nullptr);

    GAAudioManager::initAsynchronously(gx::kAMM_FxPlusMusic);
    // Watches the state instead of calling manager(), which would make a manager by itself. The
    // wait is at most 200 times 10 ms, about 2 s, and the assertion below decides whether that was
    // enough.
    for (int i = 0; i < 200 && GAAudioManager::sharedManagerState() != gx::kAMStateInitialised; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(GAAudioManager::sharedManagerState(), gx::kAMStateInitialised);
    EXPECT_EQ(listener.m_count, 0) << "observers hear it on the main thread only";
    gx::GARunMainThreadTasks();
    EXPECT_EQ(listener.m_count, 1);

    manager();
    gx::GARunMainThreadTasks();
    EXPECT_EQ(listener.m_count, 1) << "an existing manager is not announced again";

    // A manager made after end() is a new one, so it is announced again and the count goes from 1
    // to 2, this time without the asynchronous start.
    GAAudioManager::end();
    manager();
    gx::GARunMainThreadTasks();
    EXPECT_EQ(listener.m_count, 2);
    // The listener is a local object while the center is shared, so it has to be removed before it
    // goes out of scope; a later announcement could otherwise reach a destroyed object.
    center->removeAllObservers(&listener);
}

TEST_F(GAAudioManagerTest, ClassTypeInfoIsTheNameHash)
{
    // The hash is taken over the bare class name, without its namespace, so changing that string
    // changes the id.
    EXPECT_EQ(audio()->getClassTypeInfo(), static_cast<long>(gx::gxTypeNameHash("SimpleAudioEngine")));
}

}  // namespace
}  // namespace gxtest
