// The game's wall clock: the system's time or one a test sets, advancing
// with the engine's clock.
#include "Classes/utils/GameClock.h"
#include "gx/platform/GXTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace {

// GameClock has static state and GXTime holds a borrowed clock pointer, so the fixture puts both
// back after each test.
class GameClockTest : public testing::Test {
protected:
    void SetUp() override { gx::GXTime::setClock(&m_clock); }
    void TearDown() override
    {
        // The set time outlives a test unless it is reset, and the pointer to m_clock must be
        // withdrawn before the fixture destroys the clock.
        GameClock::Reset();
        gx::GXTime::setClock(nullptr);
    }
    gx::GXVirtualClock m_clock;
};

TEST_F(GameClockTest, ASetTimeAdvancesWithTheEnginesClock)
{
    m_clock.setMicroseconds(5000000);
    GameClock::SetNow(1000000000);
    EXPECT_EQ(GameClock::Now(), 1000000000);
    // 999999 microseconds are one short of a second, so the time stays; the next single
    // microsecond completes it.
    m_clock.advance(999999);
    EXPECT_EQ(GameClock::Now(), 1000000000) << "whole seconds";
    m_clock.advance(1);
    EXPECT_EQ(GameClock::Now(), 1000000001);
    m_clock.advance(int64_t(86400) * 1000000 * 365 * 100);
    EXPECT_EQ(GameClock::Now(), 1000000001 + int64_t(86400) * 365 * 100) << "past 2038 in 64 bits";
}

TEST_F(GameClockTest, WithoutASetTimeItStartsFromTheSystemsWallTime)
{
    const int64_t before = static_cast<int64_t>(std::time(nullptr));
    const int64_t now = GameClock::Now();
    EXPECT_GE(now, before);
    // The slack of two seconds allows for the system clock ticking over between the two readings.
    EXPECT_LE(now, before + 2);
    m_clock.advance(3000000);
    EXPECT_EQ(GameClock::Now(), now + 3);
}

TEST_F(GameClockTest, TheSecondsSinceLocalMidnight)
{
    const char* zone = std::getenv("TZ");
    // Copied, because the setenv below may invalidate the text getenv points to.
    const std::string saved = zone ? zone : "";
    setenv("TZ", "UTC", 1);
    tzset();
    const struct { int64_t now; int expected; } cases[] = {
        {0, 0}, {86399, 86399}, {86400, 0}, {1000000000, 6400}, {1000000000 + 3661, 10061},
    };
    // In UTC midnight falls on multiples of 86400: 1000000000 is 11574 days and 6400 seconds.
    for (const auto& c : cases) {
        GameClock::SetNow(c.now);
        EXPECT_EQ(GameClock::SecondsSinceMidnight(), c.expected) << c.now;
    }
    if (zone)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

}  // namespace
