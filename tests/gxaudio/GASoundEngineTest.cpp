/*
 * Exercises the sound engine against a working OpenAL device, from the buffer table and source
 * groups up to the file-based buffer manager and the asynchronous loader. The fixture builds a new
 * engine and one second of samples for each test; a test loads those samples under a sound id and
 * plays them, getting back either an OpenAL source id or one of two refusal values. Sources are
 * handed out in index order within a group, so many tests predict the exact source of each play.
 * Sounds loop by default, which keeps a source busy until something stops it.
 */
#include "gxaudio/GABufferManager.h"
#include "gxaudio/GAMainThread.h"
#include "gxaudio/GAOpenALAudioData.h"
#include "gxaudio/GASoundEngine.h"
#include "gxaudio/GASoundSource.h"
#include "tests/gxaudio/AudioFixtures.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <chrono>
#include <set>
#include <thread>
#include <vector>

using gx::GASoundEngine;

namespace gxtest {
namespace {

// A second of 16-bit mono silence-free PCM, enough to keep a looping source busy.
class GASoundEngineTest : public ::testing::Test {
protected:
    // The samples form a sawtooth from -15000 to 14700, inside the range of short, repeating every
    // 100 samples or 441 times a second. A failed assertion here keeps the test body from running,
    // so the tests can count on a full set of sources.
    void SetUp() override
    {
        m_pcm.assign(44100, 0);
        for (size_t i = 0; i < m_pcm.size(); ++i)
            m_pcm[i] = static_cast<short>((i % 100) * 300 - 15000);
        ASSERT_TRUE(m_engine.functioning());
        ASSERT_EQ(m_engine.sourceTotal(), gx::kGAMaxSources);
    }

    // The size is passed in bytes, not samples: 44100 samples make 88200 bytes.
    bool load(int soundId)
    {
        return m_engine.loadBufferFromData(soundId, m_pcm.data(), gx::kGAFormatMono16,
                                           static_cast<int>(m_pcm.size() * sizeof(short)), 44100);
    }

    unsigned int play(int soundId, int group = 0, bool loop = true)
    {
        return m_engine.playSound(soundId, group, 1.0f, 0.0f, 1.0f, loop);
    }

    GASoundEngine m_engine;
    std::vector<short> m_pcm;
};

// The table starts with 64 entries and grows by just enough steps to hold the id. Id 64 needs 65
// entries and gets 80, while id 200 takes the table from 96 to 208 in seven steps. Ids 63 and 95
// are the last that fit without growth.
TEST_F(GASoundEngineTest, BufferTableGrowsInStepsOfSixteen)
{
    EXPECT_EQ(m_engine.bufferTotal(), 64);
    struct Case {
        int soundId;
        int total;
    };
    for (Case c : {Case{63, 64}, Case{64, 80}, Case{80, 96}, Case{95, 96}, Case{200, 208}}) {
        SCOPED_TRACE(c.soundId);
        EXPECT_TRUE(load(c.soundId));
        EXPECT_EQ(m_engine.bufferTotal(), c.total);
        EXPECT_TRUE(m_engine.validateBufferId(c.soundId));
    }
    EXPECT_FALSE(load(-1));
    // Valid ids end at total - 1, so 208 is the first one outside the table.
    EXPECT_FALSE(m_engine.validateBufferId(208));
}

// Play i must land on index i % 32, so play 32 returns to the first source even though it is still
// looping. An interruptible group prefers cutting off a sound to refusing a new one.
TEST_F(GASoundEngineTest, RoundRobinCyclesThroughTheGroupAndCutsOffTheOldest)
{
    ASSERT_TRUE(load(0));
    std::vector<unsigned int> played;
    for (int i = 0; i < 40; ++i)
        played.push_back(play(0));
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(played[i], m_engine.sourceIdAtIndex(i % 32)) << "play " << i;
    // The first eight were restarted by plays 33 to 40; all 32 still sound.
    for (int i = 0; i < 32; ++i)
        EXPECT_TRUE(m_engine.isSourcePlaying(m_engine.sourceIdAtIndex(i))) << i;
}

TEST_F(GASoundEngineTest, NonInterruptibleGroupRunsOutOfSources)
{
    ASSERT_TRUE(load(0));
    m_engine.setSourceGroupNonInterruptible(0, true);
    for (int i = 0; i < 32; ++i)
        ASSERT_EQ(play(0), m_engine.sourceIdAtIndex(i));
    EXPECT_EQ(play(0), gx::kGANoSourceAvailable);
    // Stopping one source in the middle shows that the search walks past the busy ones until it
    // finds the free index 5.
    m_engine.stopSound(m_engine.sourceIdAtIndex(5));
    EXPECT_EQ(play(0), m_engine.sourceIdAtIndex(5));
}

// Buffer 1 is loaded before the switches are tried, so a refusal there can come only from the
// disabled group or engine and not from a missing sound.
TEST_F(GASoundEngineTest, NotPlayedResults)
{
    ASSERT_TRUE(load(1));
    EXPECT_FALSE(m_engine.loadBufferFromData(2, nullptr, gx::kGAFormatMono16, 0, 44100));
    EXPECT_EQ(play(2), gx::kGASoundNotPlayed) << "failed load";
    EXPECT_EQ(play(3), gx::kGASoundNotPlayed) << "never loaded";
    EXPECT_EQ(play(500), gx::kGASoundNotPlayed) << "outside the table";

    m_engine.setSourceGroupEnabled(0, false);
    EXPECT_FALSE(m_engine.sourceGroupEnabled(0));
    EXPECT_EQ(play(1), gx::kGASoundNotPlayed) << "disabled group";
    m_engine.setSourceGroupEnabled(0, true);
    EXPECT_NE(play(1), gx::kGASoundNotPlayed);

    m_engine.setEnabled(false);
    EXPECT_FALSE(m_engine.isSourcePlaying(m_engine.sourceIdAtIndex(0)));
    EXPECT_EQ(play(1), gx::kGASoundNotPlayed) << "disabled engine";
    m_engine.setEnabled(true);
    // Source ids compare below kGASoundNotPlayed, which lets a caller test for success with a
    // single comparison.
    EXPECT_LT(play(1), gx::kGASoundNotPlayed);
}

TEST_F(GASoundEngineTest, DisablingAGroupStopsItAtOnce)
{
    ASSERT_TRUE(load(0));
    unsigned int source = play(0);
    ASSERT_TRUE(m_engine.isSourcePlaying(source));
    m_engine.setSourceGroupEnabled(0, false);
    EXPECT_FALSE(m_engine.isSourcePlaying(source));
}

// A GASoundSource holds its source for as long as the object lives, and the round robin must leave
// that source out. Destroying the object puts it back into the group.
TEST_F(GASoundEngineTest, LockedSourcesAreSkipped)
{
    ASSERT_TRUE(load(0));
    std::unique_ptr<gx::GASoundSource> kept = m_engine.soundSourceForSound(0, 0);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->sourceId(), m_engine.sourceIdAtIndex(0));
    EXPECT_EQ(kept->soundId(), 0);
    EXPECT_FLOAT_EQ(kept->pitch(), 1.0f);
    EXPECT_FALSE(kept->looping());
    std::set<unsigned int> used;
    // With 31 sources left, 64 plays go round the group twice and two plays further, so a locked
    // source would certainly be reached if it were not skipped.
    for (int i = 0; i < 64; ++i)
        used.insert(play(0));
    EXPECT_EQ(used.count(kept->sourceId()), 0u);
    EXPECT_EQ(used.size(), 31u);

    EXPECT_TRUE(kept->play());
    EXPECT_TRUE(kept->isPlaying());
    // Disabling the source stops the sound at once and also makes later play calls fail.
    kept->setEnabled(false);
    EXPECT_FALSE(kept->isPlaying());
    EXPECT_FALSE(kept->play());

    unsigned int keptId = kept->sourceId();
    kept.reset();
    used.clear();
    // One full round of 32 plays reaches the returned source wherever the round robin happens to
    // stand.
    for (int i = 0; i < 32; ++i)
        used.insert(play(0));
    EXPECT_EQ(used.count(keptId), 1u);
}

TEST_F(GASoundEngineTest, SourceGroupsSplitThePool)
{
    ASSERT_TRUE(load(0));
    // Groups take consecutive ranges of the pool: group 0 gets indexes 0 to 3, group 1 none, and
    // group 2 starts at index 4.
    const int sizes[] = {4, 0, 28};
    m_engine.defineSourceGroups(sizes, 3);
    EXPECT_EQ(m_engine.sourceGroupTotal(), 3);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(play(0, 0), m_engine.sourceIdAtIndex(i % 4));
    // An empty group answers at once instead of searching forever.
    EXPECT_EQ(play(0, 1), gx::kGANoSourceAvailable);
    EXPECT_EQ(play(0, 2), m_engine.sourceIdAtIndex(4));
    // A group number outside the defined ones answers like a group with no free source, not like a
    // missing sound.
    EXPECT_EQ(play(0, 7), gx::kGANoSourceAvailable);
    EXPECT_EQ(play(0, -1), gx::kGANoSourceAvailable);

    // The sizes ask for 40 sources out of 32, so the second group is cut to the 12 left, indexes
    // 20 to 31. The thirteenth play wraps back to index 20.
    const int tooMany[] = {20, 20};
    m_engine.defineSourceGroups(tooMany, 2);
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(play(0, 1), m_engine.sourceIdAtIndex(20 + i % 12));
}

// Mute silences the listener but leaves the master gain readable and changeable. A gain set while
// muted is only remembered: 0.5 shows up in the listener gain at the first unmute. Repeating mute
// or unmute must change nothing, or the remembered gain could be lost.
TEST_F(GASoundEngineTest, MuteAndMasterGain)
{
    struct Step {
        const char* action;
        float masterGain;
        float listenerGain;
    };
    // The strings must match those in the step table exactly, since an unknown action does
    // nothing.
    auto run = [this](const std::string& action) {
        if (action == "gain 0.8")
            m_engine.setMasterGain(0.8f);
        else if (action == "mute")
            m_engine.setMute(true);
        else if (action == "gain 0.5")
            m_engine.setMasterGain(0.5f);
        else if (action == "unmute")
            m_engine.setMute(false);
    };
    const Step steps[] = {
        {"gain 0.8", 0.8f, 0.8f}, {"mute", 0.8f, 0.0f},   {"gain 0.5", 0.5f, 0.0f},
        {"mute", 0.5f, 0.0f},     {"unmute", 0.5f, 0.5f}, {"unmute", 0.5f, 0.5f},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.action);
        run(step.action);
        EXPECT_FLOAT_EQ(m_engine.masterGain(), step.masterGain);
        EXPECT_FLOAT_EQ(m_engine.listenerGain(), step.listenerGain);
    }
}

// The source reports the gain it was given even while muted, and a gain set during mute takes the
// place of the earlier one, so unmuting yields 0.4 and not 0.7.
TEST_F(GASoundEngineTest, SoundSourceMuteKeepsItsGain)
{
    ASSERT_TRUE(load(0));
    std::unique_ptr<gx::GASoundSource> source = m_engine.soundSourceForSound(0, 0);
    ASSERT_TRUE(source);
    source->setGain(0.7f);
    source->setMute(true);
    EXPECT_FLOAT_EQ(source->gain(), 0.7f);
    source->setGain(0.4f);
    source->setMute(false);
    EXPECT_FLOAT_EQ(source->gain(), 0.4f);
    source->setPan(-0.5f);
    EXPECT_FLOAT_EQ(source->pan(), -0.5f);
    EXPECT_EQ(source->lastError(), 0);
}

TEST_F(GASoundEngineTest, DurationsBySampleFormat)
{
    // The same 176400 bytes last 4 seconds at one byte per frame, 2 at two bytes and 1 at four.
    // Each pass loads them again under id 4, which also shows that a loaded id can be replaced.
    std::vector<unsigned char> bytes(44100 * 4, 128);
    struct Case {
        int format;
        float seconds;
    };
    const Case cases[] = {{gx::kGAFormatMono8, 4.0f},
                          {gx::kGAFormatMono16, 2.0f},
                          {gx::kGAFormatStereo8, 2.0f},
                          {gx::kGAFormatStereo16, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        ASSERT_TRUE(m_engine.loadBufferFromData(4, bytes.data(), c.format, static_cast<int>(bytes.size()), 44100));
        EXPECT_FLOAT_EQ(m_engine.bufferDurationInSeconds(4), c.seconds);
        EXPECT_EQ(m_engine.bufferSizeInBytes(4), static_cast<int>(bytes.size()));
        EXPECT_EQ(m_engine.bufferFrequencyInHertz(4), 44100);
    }
    // An id with nothing loaded and an id outside the table both answer -1, so a caller need not
    // validate the id first.
    EXPECT_FLOAT_EQ(m_engine.bufferDurationInSeconds(5), -1.0f);
    EXPECT_EQ(m_engine.bufferSizeInBytes(5), -1);
    EXPECT_EQ(m_engine.bufferFrequencyInHertz(-3), -1);
}

// OpenAL refuses to delete a buffer that is still attached to a source, so unloading has to stop
// and detach the looping source first. The id can be loaded again afterwards.
TEST_F(GASoundEngineTest, UnloadStopsTheSourcesUsingTheBuffer)
{
    ASSERT_TRUE(load(3));
    unsigned int source = play(3);
    ASSERT_TRUE(m_engine.isSourcePlaying(source));
    EXPECT_TRUE(m_engine.unloadBuffer(3));
    EXPECT_FALSE(m_engine.isSourcePlaying(source));
    EXPECT_EQ(play(3), gx::kGASoundNotPlayed);
    EXPECT_FALSE(m_engine.unloadBuffer(999));
    EXPECT_TRUE(load(3));
    EXPECT_LT(play(3), gx::kGASoundNotPlayed);
}

TEST_F(GASoundEngineTest, PauseAndResume)
{
    ASSERT_TRUE(load(0));
    unsigned int source = play(0);
    m_engine.pauseSound(source);
    EXPECT_FALSE(m_engine.isSourcePlaying(source));
    m_engine.resumeSound(source);
    EXPECT_TRUE(m_engine.isSourcePlaying(source));
    // Resuming must check for the paused state, because a bare OpenAL play call would restart a
    // stopped source from the beginning.
    m_engine.stopSound(source);
    m_engine.resumeSound(source);
    EXPECT_FALSE(m_engine.isSourcePlaying(source)) << "only a paused source resumes";
    unsigned int other = play(0);
    m_engine.pauseAllSounds();
    EXPECT_FALSE(m_engine.isSourcePlaying(other));
    m_engine.resumeAllSounds();
    EXPECT_TRUE(m_engine.isSourcePlaying(other));
    m_engine.stopSourceGroup(0);
    EXPECT_FALSE(m_engine.isSourcePlaying(other));
}

// The manager ties each path to a sound id and hands out the lowest free one. It works through a
// pointer to the fixture's engine, which outlives it.
TEST_F(GASoundEngineTest, BufferManagerMapsFilesToReusedIds)
{
    TempDir dir;
    ASSERT_TRUE(writeTone(dir.file("a.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 440, 0.1));
    ASSERT_TRUE(writeTone(dir.file("b.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 660, 0.1));
    gx::GABufferManager buffers(&m_engine);
    EXPECT_EQ(buffers.bufferForFile(dir.file("a.wav"), false), -1);
    EXPECT_FALSE(m_engine.validateBufferId(0)) << "asking without create loads nothing";
    // The failed load has to give id 0 back; otherwise a.wav would get 1 below.
    EXPECT_EQ(buffers.bufferForFile(dir.file("missing.wav"), true), -1);
    EXPECT_EQ(buffers.bufferForFile(dir.file("a.wav"), true), 0) << "the failed id is reused";
    EXPECT_EQ(buffers.bufferForFile(dir.file("a.wav"), true), 0);
    EXPECT_EQ(buffers.bufferForFile(dir.file("b.wav"), true), 1);
    // Releasing a file unloads its buffer and frees its id, while b.wav keeps id 1. Loading a.wav
    // again then fills the gap at 0.
    buffers.releaseBufferForFile(dir.file("a.wav"));
    EXPECT_FALSE(m_engine.validateBufferId(0));
    EXPECT_EQ(buffers.bufferForFile(dir.file("b.wav"), false), 1);
    EXPECT_EQ(buffers.bufferForFile(dir.file("a.wav"), true), 0);
}

}  // namespace
}  // namespace gxtest

namespace gxtest {
namespace {

// Loads three files in the background, one of them missing. The missing file still counts towards
// progress and does not hold up completion; its id simply stays empty.
TEST_F(GASoundEngineTest, AsynchronousLoadReportsProgressAndCompletion)
{
    TempDir dir;
    ASSERT_TRUE(writeTone(dir.file("a.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 440, 0.1));
    ASSERT_TRUE(writeTone(dir.file("b.mp3"), SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 2, 660, 0.1));
    bool completed = false;
    m_engine.loadBuffersAsynchronously({{dir.file("a.wav"), 7}, {dir.file("b.mp3"), 70}, {dir.file("none.wav"), 8}},
                                       [&completed]() { completed = true; });
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Nothing else in the test runs the queued main-thread tasks, so the loop runs them itself
    // while it waits. The deadline turns a lost completion into a failure instead of a hang.
    while (!completed && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        gx::GARunMainThreadTasks();
    }
    ASSERT_TRUE(completed);
    EXPECT_FLOAT_EQ(m_engine.asynchLoadProgress(), 1.0f);
    EXPECT_TRUE(m_engine.validateBufferId(7));
    EXPECT_TRUE(m_engine.validateBufferId(70));
    // Id 70 lies outside the first 64 entries, so the asynchronous path has to grow the table too.
    EXPECT_EQ(m_engine.bufferTotal(), 80);
    EXPECT_FALSE(m_engine.validateBufferId(8));
}

}  // namespace
}  // namespace gxtest
