#ifndef GX_PLATFORM_GXTIME_H
#define GX_PLATFORM_GXTIME_H

#include <atomic>
#include <cstdint>

namespace gx {

// A time stamp: seconds and microseconds.
struct gx_timeval {
    int32_t tv_sec;
    int32_t tv_usec;
};

// Where the engine's time comes from. The system clock by default; a
// headless run installs a virtual clock that the display link advances, so
// the frame loop and timed tasks see the same time.
class GXClock {
public:
    virtual ~GXClock() = default;
    virtual int64_t nowMicroseconds() = 0;
};

// Time advanced only by its owner; starts at 0. Read from any thread (the
// HTTP worker posts its deliveries with a time stamp).
class GXVirtualClock : public GXClock {
public:
    int64_t nowMicroseconds() override { return m_now.load(std::memory_order_relaxed); }
    void setMicroseconds(int64_t now) { m_now.store(now, std::memory_order_relaxed); }
    void advance(int64_t microseconds) { m_now.fetch_add(microseconds, std::memory_order_relaxed); }

private:
    std::atomic<int64_t> m_now{0};
};

class GXTime {
public:
    // Fills tv (when not null) from the installed clock; always 0.
    static int gettimeofdayGX(gx_timeval* tv, void* tz);
    static int64_t nowMicroseconds();
    // Installs a clock (not owned); null restores the system clock.
    static void setClock(GXClock* clock);
};

}  // namespace gx

#endif
