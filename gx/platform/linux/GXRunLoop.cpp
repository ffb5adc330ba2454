/*
 * Drives the program in refreshes: run repeats refresh and waitForNextRefresh while display links
 * remain. Other threads hand work over through post, which queues it under m_taskMutex;
 * runDueTasks takes it out on the loop's side. The event source and the link list have no lock.
 * Task deadlines follow the engine's clock, so in virtual time they come due by refreshes counted,
 * not by real time.
 */
#include "gx/platform/linux/GXRunLoop.h"

#include "gx/platform/linux/GXDisplayLink.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace gx {

namespace {

constexpr int64_t kMicroseconds = 1000000;

// Static initialisation runs on the process's first thread, so the main loop
// knows its thread even when another thread is the first to post to it.
const std::thread::id s_processMainThread = std::this_thread::get_id();

}  // namespace

GXRunLoop* GXRunLoop::mainRunLoop()
{
    static GXRunLoop loop(s_processMainThread);
    return &loop;
}

GXRunLoop::GXRunLoop() : m_mainThread(std::this_thread::get_id())
{
}

GXRunLoop::GXRunLoop(std::thread::id thread) : m_mainThread(thread)
{
}

GXRunLoop::~GXRunLoop()
{
    // Walks a copy, because a link that removes itself would change the list under the iteration.
    for (GXDisplayLink* link : std::vector<GXDisplayLink*>(m_displayLinks))
        link->invalidate();
    // The installed clock is a member of this loop, so it must be uninstalled before it is
    // destroyed.
    if (m_clockKind == Clock::Virtual)
        GXTime::setClock(nullptr);
}

void GXRunLoop::setClock(Clock clock)
{
    m_clockKind = clock;
    if (clock == Clock::Virtual) {
        // Read before the new clock is installed, so virtual time carries on from the current time
        // instead of jumping.
        m_virtualClock.setMicroseconds(GXTime::nowMicroseconds());
        m_virtualRefreshes = 0;
        GXTime::setClock(&m_virtualClock);
    } else {
        GXTime::setClock(nullptr);
        m_nextRefresh = 0;
    }
}

void GXRunLoop::setEventSource(std::function<void()> poll)
{
    m_eventSource = std::move(poll);
}

void GXRunLoop::post(std::function<void()> task)
{
    postDelayed(std::move(task), 0.0);
}

void GXRunLoop::postDelayed(std::function<void()> task, double seconds)
{
    // Zero and negative delays become 0, due at once; 0.25 s becomes 250000 microseconds.
    const int64_t delay = seconds > 0 ? static_cast<int64_t>(seconds * kMicroseconds) : 0;
    const int64_t due = GXTime::nowMicroseconds() + delay;
    std::lock_guard<std::mutex> lock(m_taskMutex);
    m_tasks.push_back(Task{due, m_nextOrder++, std::move(task)});
}

int GXRunLoop::runDueTasks()
{
    const int64_t now = GXTime::nowMicroseconds();
    std::vector<Task> due;
    {
        // The lock covers only the move out of the queue. Tasks run after it is released, so one
        // that posts another does not deadlock.
        std::lock_guard<std::mutex> lock(m_taskMutex);
        auto notDue = std::stable_partition(m_tasks.begin(), m_tasks.end(),
                                            [now](const Task& task) { return task.due <= now; });
        due.assign(std::make_move_iterator(m_tasks.begin()), std::make_move_iterator(notDue));
        m_tasks.erase(m_tasks.begin(), notDue);
    }
    // Earlier deadlines first, equal deadlines in posting order. Tasks posted
    // by these tasks wait for the next refresh.
    std::sort(due.begin(), due.end(), [](const Task& a, const Task& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (Task& task : due)
        task.run();
    return static_cast<int>(due.size());
}

void GXRunLoop::refresh()
{
    if (m_clockKind == Clock::Virtual) {
        // Counted from the refresh number so that 1/60 s never drifts.
        const int64_t before = m_virtualRefreshes * kMicroseconds / kRefreshRate;
        ++m_virtualRefreshes;
        // The steps are 16666, 16667 and 16667 microseconds, 50000 for three refreshes and exactly
        // 1000000 for sixty.
        m_virtualClock.advance(m_virtualRefreshes * kMicroseconds / kRefreshRate - before);
    }
    if (m_eventSource)
        m_eventSource();
    runDueTasks();
    // A link may invalidate itself or others from its action.
    for (GXDisplayLink* link : std::vector<GXDisplayLink*>(m_displayLinks)) {
        // An earlier link's action may have removed this one, so its pointer is looked up in the
        // live list before it is used.
        if (std::find(m_displayLinks.begin(), m_displayLinks.end(), link) != m_displayLinks.end())
            link->refresh();
    }
}

void GXRunLoop::waitForNextRefresh()
{
    if (m_clockKind == Clock::Virtual)
        return;
    const int64_t period = kMicroseconds / kRefreshRate;
    const int64_t now = GXTime::nowMicroseconds();
    // A smaller delay keeps the schedule: with a deadline of 100000 and now at 105000, the next is
    // 116666 and the sleep 11666.
    if (m_nextRefresh == 0 || now - m_nextRefresh > period)
        m_nextRefresh = now;  // first refresh, or too far behind to catch up
    m_nextRefresh += period;
    if (m_nextRefresh > now)
        std::this_thread::sleep_for(std::chrono::microseconds(m_nextRefresh - now));
}

void GXRunLoop::run(const std::function<bool()>& keepGoing)
{
    // A stop made before run is forgotten; with no display link the loop ends without a refresh,
    // and posted tasks stay queued.
    m_stopped = false;
    while (!m_stopped && hasDisplayLinks()) {
        refresh();
        // Checked before waiting, so a stop during the refresh ends the loop without a last sleep
        // or a call to keepGoing.
        if (m_stopped || (keepGoing && !keepGoing()))
            break;
        waitForNextRefresh();
    }
}

void GXRunLoop::addDisplayLink(GXDisplayLink* link)
{
    m_displayLinks.push_back(link);
}

void GXRunLoop::removeDisplayLink(GXDisplayLink* link)
{
    m_displayLinks.erase(std::remove(m_displayLinks.begin(), m_displayLinks.end(), link), m_displayLinks.end());
}

}  // namespace gx
