#ifndef TESTS_SUPPORT_MAINTHREADFRAMES_H
#define TESTS_SUPPORT_MAINTHREADFRAMES_H

#include <functional>

namespace gxtest {

// The game's frames without a window: each runs the main run loop's due
// tasks, one tick of the director's scheduler and drains the autorelease
// pool, the order in which a display-link refresh runs them.
class MainThreadFrames {
public:
    static constexpr float kDelta = 1.0f / 60;

    // Runs one frame of `delta` seconds of game time; answers its number,
    // counted from 1.
    int frame(float delta = kDelta);
    int count() const { return m_count; }
    // Frames, 1 ms of wall time apart, until done() or `seconds` of wall
    // time have passed; answers done().
    bool runUntil(const std::function<bool()>& done, double seconds = 10);
    void run(int frames);

private:
    int m_count = 0;
};

}  // namespace gxtest

#endif
