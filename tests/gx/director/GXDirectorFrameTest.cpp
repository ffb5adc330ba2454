/*
 * Drives the director through its display link and checks which refreshes draw a frame, what delta
 * the scheduler hands out and when the autorelease pool drains. Time is virtual, one refresh being
 * a sixtieth of a second, so the counts are exact. A scheduled counter tells scheduler ticks apart
 * from drawn frames, and a witness object reports its own destruction. The closing tests check the
 * caller's interval and the application without the director fixture.
 */
#include "tests/gx/director/DirectorFixture.h"

#include "gx/GXScheduler.h"
#include "gx/platform/linux/GXDirectorCaller.h"

namespace {

using namespace gx;

class Counter : public GXObject {
public:
    void update(float dt) override
    {
        ++ticks;
        lastDelta = dt;
    }
    int ticks = 0;
    // Negative at first, so a counter that was never updated cannot pass for one that got a delta
    // of 0.
    float lastDelta = -1;
};

// Mirrors its own lifetime in a flag owned by the test. The flag must outlive the object, because
// the destructor writes through the pointer.
class Witness : public GXObject {
public:
    explicit Witness(bool* alive) : m_alive(alive) { *m_alive = true; }
    ~Witness() override { *m_alive = false; }

private:
    bool* m_alive;
};

class DirectorFrameTest : public gxtest::DirectorTest {
protected:
    void SetUp() override
    {
        gxtest::DirectorTest::SetUp();
        m_director->runWithScene(GXScene::create());  // starts the display link
        // The test holds the reference from new until TearDown releases it.
        m_counter = new Counter();
        m_director->getScheduler()->scheduleUpdateForTarget(m_counter, 0, false);
    }
    void TearDown() override
    {
        // A test may have purged the director already; m_director must not be used then.
        if (GXDirector::currentDirector())
            m_director->getScheduler()->unscheduleUpdateForTarget(m_counter);
        m_counter->release();
        // Last, so that the counter is already released when the base fixture finishes.
        gxtest::DirectorTest::TearDown();
    }
    Counter* m_counter = nullptr;
};

TEST_F(DirectorFrameTest, DisplayLinkDrawsEveryRefreshInVirtualTime)
{
    EXPECT_EQ(GXDirectorCaller::sharedDirectorCaller()->getInterval(), 1);
    refresh(60);
    EXPECT_EQ(m_director->getTotalFrames(), 60u);
    EXPECT_EQ(m_counter->ticks, 60);
    EXPECT_NEAR(m_counter->lastDelta, 1.0f / 60, 1e-6f);
}

TEST_F(DirectorFrameTest, PausedDrawsFourFramesASecondWithoutSchedulerTicks)
{
    refresh(1);
    const unsigned int before = m_director->getTotalFrames();
    const int ticks = m_counter->ticks;
    m_director->pause();
    EXPECT_TRUE(m_director->isPaused());
    // A paused director draws every 0.25 s, which is 0.25 * 60 = 15 refreshes, so the 60 below
    // give 60 / 15 = 4 frames.
    EXPECT_EQ(GXDirectorCaller::sharedDirectorCaller()->getInterval(), 15);
    refresh(60);
    EXPECT_EQ(m_director->getTotalFrames() - before, 4u);
    EXPECT_EQ(m_counter->ticks, ticks);
    m_director->pause();  // twice changes nothing
    EXPECT_EQ(m_director->getAnimationInterval(), 0.25);
}

TEST_F(DirectorFrameTest, ResumeRestoresTheIntervalAndMeasuresFromTheResume)
{
    m_director->setAnimationInterval(1.0 / 30);
    EXPECT_EQ(GXDirectorCaller::sharedDirectorCaller()->getInterval(), 2);
    refresh(4);
    m_director->pause();
    refresh(45);  // three paused frames
    m_director->resume();
    // The second resume must not disturb the interval that the first one restored.
    m_director->resume();
    EXPECT_FALSE(m_director->isPaused());
    EXPECT_EQ(m_director->getAnimationInterval(), 1.0 / 30);
    EXPECT_EQ(GXDirectorCaller::sharedDirectorCaller()->getInterval(), 2);
    EXPECT_EQ(m_director->getDeltaTime(), 0.0f);
    const int ticks = m_counter->ticks;
    refresh(2);
    // At an interval of 2, two refreshes make one frame, with a delta of 2 / 60 s.
    EXPECT_EQ(m_counter->ticks, ticks + 1);
    EXPECT_NEAR(m_counter->lastDelta, 2.0f / 60, 1e-6f) << "measured from the resume, not the last paused frame";
}

TEST_F(DirectorFrameTest, AutoreleasePoolDrainsOnlyAfterDrawnFrames)
{
    // The witness sets this when it is made. Its only reference goes to the autorelease pool, so
    // the flag falls when the pool drains.
    bool alive = false;
    (new Witness(&alive))->autorelease();
    m_director->stopAnimation();
    refresh(5);
    EXPECT_TRUE(alive) << "no frame was drawn, so nothing is drained";
    const unsigned int frames = m_director->getTotalFrames();
    m_director->startAnimation();
    refresh(1);
    EXPECT_EQ(m_director->getTotalFrames(), frames + 1);
    EXPECT_FALSE(alive);
}

TEST_F(DirectorFrameTest, DisplayLinkStopsOnceTheDirectorIsPurged)
{
    refresh(2);
    // Done here because TearDown skips it once the director is gone.
    m_director->getScheduler()->unscheduleUpdateForTarget(m_counter);
    // Only asks for the end; the purge itself happens in the next tick.
    m_director->end();
    refresh(1);  // purges
    EXPECT_EQ(GXDirector::currentDirector(), nullptr);
    refresh(3);
    EXPECT_EQ(GXDirector::currentDirector(), nullptr) << "a tick after the purge must not make a new director";
    EXPECT_FALSE(GXDirectorCaller::sharedDirectorCaller()->isRunning());
    EXPECT_FALSE(GXRunLoop::mainRunLoop()->hasDisplayLinks());
}

TEST(DirectorCallerTest, IntervalIsRefreshesPerFrameTruncatedAndNeverZero)
{
    struct Case {
        double seconds;
        int interval;
    };
    // The interval is seconds times 60, cut to a whole number and raised to at least 1: 0.05 gives
    // 3, while 1 / 120 gives 0.5, cut to 0 and raised to 1. Zero and negative times end at 1 too.
    const Case cases[] = {{1.0 / 60, 1}, {0.25, 15}, {1.0 / 30, 2}, {0.05, 3}, {1.0 / 120, 1}, {0.0, 1}, {-1.0, 1}};
    for (const Case& c : cases) {
        GXDirectorCaller::sharedDirectorCaller()->setAnimationInterval(c.seconds);
        EXPECT_EQ(GXDirectorCaller::sharedDirectorCaller()->getInterval(), c.interval) << c.seconds;
    }
    // No fixture cleans up after this test, so the shared caller is destroyed here, which also
    // takes its display link off the run loop.
    GXDirectorCaller::destroy();
    EXPECT_FALSE(GXRunLoop::mainRunLoop()->hasDisplayLinks());
}

TEST(ApplicationTest, LanguageByLanguageCodeAlone)
{
    struct Case {
        const char* locale;
        LanguageType language;
    };
    // Region, script, encoding and modifier are ignored, so zh-Hans and zh_CN agree. Codes without
    // a match, such as nl and C, and a null locale fall back to English.
    const Case cases[] = {
        {"pt_PT.UTF-8", kLanguagePortuguese}, {"zh-Hans", kLanguageChinese}, {"zh_CN", kLanguageChinese},
        {"nl_NL", kLanguageEnglish},          {"en_US", kLanguageEnglish},  {"ja", kLanguageJapanese},
        {"de_DE@euro", kLanguageGerman},      {"C", kLanguageEnglish},      {"", kLanguageEnglish},
        {"hu_HU", kLanguageHungarian},        {"ar_EG", kLanguageArabic},   {nullptr, kLanguageEnglish},
    };
    // The message swaps null for a word, since a null C string must not be streamed.
    for (const Case& c : cases)
        EXPECT_EQ(GXApplication::languageForLocale(c.locale), c.language) << (c.locale ? c.locale : "null");
}

TEST(ApplicationTest, RunStartsTheLoopOnlyWhenLaunchingSucceeds)
{
    struct Failing : gxtest::TestApplication {
        bool applicationDidFinishLaunching() override { return false; }
    } failing;
    EXPECT_EQ(GXApplication::sharedApplication(), &failing);
    // A failed launch makes run return at once, before a display link is added.
    EXPECT_EQ(failing.run(), 0);
    EXPECT_FALSE(GXRunLoop::mainRunLoop()->hasDisplayLinks());
    EXPECT_EQ(failing.getTargetPlatform(), kTargetIphone);
}

}  // namespace
