/*
 * Checks the run loop under a virtual clock, in which a refresh moves time on by 1/60 s, so that
 * deadlines and call counts come out exact. The tests hand tasks, display links, an event source
 * or notifications to a loop and then drive it by single refreshes, or by run, which goes on until
 * it is stopped or has no links left. Work handed over from another thread waits in the loop until
 * the next refresh on the thread that drives it.
 */
#include "gx/platform/linux/GXDisplayLink.h"
#include "gx/platform/linux/GXNativeNotificationCenter.h"
#include "gx/platform/linux/GXRunLoop.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace gx;

// The loop is the test's own, not the process's main loop, so nothing queued in one test is left
// for the next.
class VirtualRunLoopTest : public ::testing::Test {
protected:
    void SetUp() override { m_loop.setClock(GXRunLoop::Clock::Virtual); }
    GXRunLoop m_loop;
};

TEST_F(VirtualRunLoopTest, EachRefreshAdvancesTheClockBySixtiethsWithoutDrift)
{
    const int64_t start = GXTime::nowMicroseconds();
    m_loop.refresh();
    const int64_t first = GXTime::nowMicroseconds() - start;
    EXPECT_GE(first, 16666);
    EXPECT_LE(first, 16667);
    for (int i = 1; i < 60; ++i)
        m_loop.refresh();
    // A step is 16666.67 microseconds. Sixty steps of 16667 would give 1000020 and sixty of 16666
    // only 999960, so the fraction has to be carried along.
    EXPECT_EQ(GXTime::nowMicroseconds() - start, 1000000);
}

TEST_F(VirtualRunLoopTest, TasksRunAtTheirRefreshInDeadlineThenPostingOrder)
{
    std::vector<std::string> ran;
    m_loop.postDelayed([&] { ran.push_back("timed 0.05"); }, 0.05);
    m_loop.post([&] { ran.push_back("first"); });
    // A task posted by a running task waits for the next refresh; otherwise one that keeps
    // reposting itself would never let the refresh end.
    m_loop.post([&] {
        ran.push_back("second");
        m_loop.post([&] { ran.push_back("posted by second"); });
    });
    m_loop.postDelayed([&] { ran.push_back("timed 0.02"); }, 0.02);

    m_loop.refresh();  // 1/60 s
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    // 0.02 s falls between 1/60 and 2/60 s. The task posted by second was due at once, so it
    // precedes the timed one although it was posted later.
    m_loop.refresh();  // 2/60 s
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "posted by second", "timed 0.02"}));
    m_loop.refresh();  // 3/60 s = 0.05 s
    EXPECT_EQ(ran.back(), "timed 0.05");
    EXPECT_EQ(ran.size(), 5u);
}

TEST_F(VirtualRunLoopTest, TasksPostedFromAnotherThreadRunOnTheLoopThread)
{
    std::thread::id ranOn;
    // The join comes before the refresh, so the task is certainly queued by then.
    std::thread poster([&] { m_loop.post([&] { ranOn = std::this_thread::get_id(); }); });
    poster.join();
    m_loop.refresh();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_TRUE(m_loop.isMainThread());
}

TEST_F(VirtualRunLoopTest, DisplayLinkFiresEveryIntervalRefreshes)
{
    struct Case {
        int interval;
        int refreshes;
        int calls;
    };
    // Calls are refreshes / interval rounded down: 60 / 15 = 4 and 14 / 15 = 0. Intervals of 0 and
    // below count as 1.
    const Case cases[] = {{1, 60, 60}, {2, 60, 30}, {15, 60, 4}, {15, 14, 0}, {0, 10, 10}, {-3, 5, 5}};
    for (const Case& c : cases) {
        int calls = 0;
        // Destroyed at the end of each round, so links of earlier cases do not fire in later ones.
        GXDisplayLink link([&] { ++calls; });
        link.setFrameInterval(c.interval);
        link.addToRunLoop(&m_loop);
        for (int i = 0; i < c.refreshes; ++i)
            m_loop.refresh();
        EXPECT_EQ(calls, c.calls) << "interval " << c.interval << ", " << c.refreshes << " refreshes";
    }
    EXPECT_FALSE(m_loop.hasDisplayLinks()) << "a destroyed link leaves its run loop";
}

TEST_F(VirtualRunLoopTest, InvalidatedLinkNeverFiresAndRunEndsWithoutLinks)
{
    int calls = 0;
    // The link invalidates itself from inside its own callback, which the loop has to survive.
    GXDisplayLink link([&] {
        if (++calls == 3)
            link.invalidate();
    });
    link.addToRunLoop(&m_loop);
    m_loop.run();  // returns once the link is gone
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(link.isValid());
    m_loop.refresh();
    EXPECT_EQ(calls, 3);
}

TEST_F(VirtualRunLoopTest, StopEndsRun)
{
    int calls = 0;
    GXDisplayLink link([&] {
        // The link stays valid, so it is stop that ends the run.
        if (++calls == 5)
            m_loop.stop();
    });
    link.addToRunLoop(&m_loop);
    m_loop.run();
    EXPECT_EQ(calls, 5);
}

TEST_F(VirtualRunLoopTest, EventSourceIsPolledBeforeTheLinks)
{
    std::vector<std::string> order;
    m_loop.setEventSource([&] { order.push_back("events"); });
    // Input taken in during a refresh is thus known to the frame drawn in the same refresh.
    GXDisplayLink link([&] { order.push_back("frame"); });
    link.addToRunLoop(&m_loop);
    m_loop.refresh();
    EXPECT_EQ(order, (std::vector<std::string>{"events", "frame"}));
}

TEST_F(VirtualRunLoopTest, NotificationsReachTheirObserversOnTheMainThread)
{
    GXNativeNotificationCenter center(&m_loop);
    std::vector<std::string> heard;
    // Only the addresses matter, as the keys under which observers are added and removed.
    int owner1 = 0, owner2 = 0;
    center.addObserver(&owner1, "keyboardWillShow", [&](const GXNativeNotification& n) {
        heard.push_back("1:" + n.name + ":" + n.userInfo.at("height"));
        center.removeObserver(&owner2);  // removed by an earlier callback: not called
    });
    center.addObserver(&owner2, "keyboardWillShow", [&](const GXNativeNotification&) { heard.push_back("2"); });
    center.addObserver(&owner2, "other", [&](const GXNativeNotification&) { heard.push_back("other"); });

    // A post on the main thread calls the observers before it returns, so no refresh is needed
    // here.
    center.postNotification({"keyboardWillShow", {{"height", "216"}}});
    EXPECT_EQ(heard, (std::vector<std::string>{"1:keyboardWillShow:216"}));

    std::thread poster([&] { center.postNotification({"keyboardWillShow", {{"height", "0"}}}); });
    poster.join();
    EXPECT_EQ(heard.size(), 1u) << "a post from another thread waits for the main thread";
    m_loop.refresh();
    EXPECT_EQ(heard.back(), "1:keyboardWillShow:0");

    center.removeObserver(&owner1, "keyboardWillShow");
    center.postNotification({"keyboardWillShow", {}});
    EXPECT_EQ(heard.size(), 2u);
}

}  // namespace
