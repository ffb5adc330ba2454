#ifndef GX_PLATFORM_LINUX_GXRUNLOOP_H
#define GX_PLATFORM_LINUX_GXRUNLOOP_H

#include "gx/platform/GXTime.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace gx {

class GXDisplayLink;

// The main thread's loop: 60 display refreshes a second, each polling the
// platform's events, running the tasks that are due and refreshing the
// display links. On the wall clock it sleeps between refreshes; in virtual
// time it never sleeps and each refresh advances the engine's clock by 1/60 s.
class GXRunLoop {
public:
    enum class Clock { Wall, Virtual };
    static constexpr int kRefreshRate = 60;

    // The loop of the main thread, made by the first call (on that thread).
    static GXRunLoop* mainRunLoop();

    GXRunLoop();
    ~GXRunLoop();
    GXRunLoop(const GXRunLoop&) = delete;
    GXRunLoop& operator=(const GXRunLoop&) = delete;

    // Virtual time installs this loop's clock as the engine's clock.
    void setClock(Clock clock);
    // Polled once per refresh, before tasks and display links.
    void setEventSource(std::function<void()> poll);

    // Any thread. Runs the task on the main thread at the next refresh, or
    // once `seconds` have passed on the engine's clock.
    void post(std::function<void()> task);
    void postDelayed(std::function<void()> task, double seconds);

    // One refresh: advance virtual time, poll events, due tasks, display links.
    void refresh();
    // Runs the tasks that are due now; answers how many ran.
    int runDueTasks();
    // Sleeps until the next refresh is due; returns at once in virtual time.
    void waitForNextRefresh();
    // Refreshes until stop(), until no display link is left, or until
    // `keepGoing` (when given) answers false after a refresh.
    void run(const std::function<bool()>& keepGoing = nullptr);
    void stop() { m_stopped = true; }
    bool hasDisplayLinks() const { return !m_displayLinks.empty(); }
    bool isVirtual() const { return m_clockKind == Clock::Virtual; }
    bool isMainThread() const { return std::this_thread::get_id() == m_mainThread; }

    // For the display links themselves.
    void addDisplayLink(GXDisplayLink* link);
    void removeDisplayLink(GXDisplayLink* link);

private:
    explicit GXRunLoop(std::thread::id thread);

    struct Task {
        int64_t due;
        uint64_t order;
        std::function<void()> run;
    };

    Clock m_clockKind = Clock::Wall;
    GXVirtualClock m_virtualClock;
    std::function<void()> m_eventSource;
    std::vector<GXDisplayLink*> m_displayLinks;
    std::mutex m_taskMutex;
    std::vector<Task> m_tasks;
    uint64_t m_nextOrder = 0;
    int64_t m_nextRefresh = 0;
    uint64_t m_virtualRefreshes = 0;
    std::thread::id m_mainThread;
    bool m_stopped = false;
};

}  // namespace gx

#endif
