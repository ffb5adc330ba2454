/*
 * Supplies the engine's time from one replaceable clock, measured in whole microseconds.
 */
#include "gx/platform/GXTime.h"

#include <sys/time.h>

namespace gx {

namespace {

class SystemClock : public GXClock {
public:
    int64_t nowMicroseconds() override
    {
        timeval now;
        gettimeofday(&now, nullptr);
        return int64_t(now.tv_sec) * 1000000 + now.tv_usec;
    }
};

SystemClock s_systemClock;
GXClock* s_clock = &s_systemClock;

}  // namespace

int GXTime::gettimeofdayGX(gx_timeval* tv, void*)
{
    if (tv) {
        const int64_t now = s_clock->nowMicroseconds();
        // Both fields come from the single reading above, so they always agree: 1,500,000 becomes
        // 1 second and 500,000 microseconds.
        tv->tv_sec = static_cast<int32_t>(now / 1000000);
        tv->tv_usec = static_cast<int32_t>(now % 1000000);
    }
    return 0;
}

int64_t GXTime::nowMicroseconds()
{
    return s_clock->nowMicroseconds();
}

void GXTime::setClock(GXClock* clock)
{
    // The caller must keep its clock alive until another is installed.
    s_clock = clock ? clock : &s_systemClock;
}

}  // namespace gx
