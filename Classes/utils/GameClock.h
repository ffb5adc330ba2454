#ifndef CLASSES_UTILS_GAMECLOCK_H
#define CLASSES_UTILS_GAMECLOCK_H

#include <cstdint>

// The wall clock the game's countdowns read: seconds since the epoch. It
// runs on the engine's clock (gx::GXTime), so a headless run in virtual
// time and a test that steps a virtual clock see it advance with their
// frames; the wall time it starts from is the system's, or one a test sets.
class GameClock {
public:
    GameClock() = delete;

    // Seconds since the epoch.
    static int64_t Now();
    // The local seconds since midnight of Now().
    static int SecondsSinceMidnight();
    // From now on Now() reads `seconds` and advances with the engine's clock.
    static void SetNow(int64_t seconds);
    // Back to the system's wall time.
    static void Reset();
};

#endif
