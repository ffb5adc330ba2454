/*
 * Ties a wall time to an engine time, then derives the present from the engine time elapsed since.
 */
#include "Classes/utils/GameClock.h"

#include "gx/platform/GXTime.h"

#include <ctime>

namespace {

// Wall seconds at the engine's microsecond `s_engineBase`; unset until first read.
bool s_based = false;
int64_t s_wallBase = 0;
int64_t s_engineBase = 0;

void base(int64_t wallSeconds)
{
    s_wallBase = wallSeconds;
    s_engineBase = gx::GXTime::nowMicroseconds();
    s_based = true;
}

}  // namespace

int64_t GameClock::Now()
{
    if (!s_based)
        base(static_cast<int64_t>(std::time(nullptr)));
    // Whole seconds only: 2,500,000 microseconds after the base add 2.
    return s_wallBase + (gx::GXTime::nowMicroseconds() - s_engineBase) / 1000000;
}

int GameClock::SecondsSinceMidnight()
{
    const std::time_t now = static_cast<std::time_t>(Now());
    std::tm local{};
    if (!localtime_r(&now, &local))
        return 0;
    return local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
}

void GameClock::SetNow(int64_t seconds)
{
    base(seconds);
}

void GameClock::Reset()
{
    // Nothing is read here; the next Now() takes a new base from the system clock.
    s_based = false;
}
