/*
 * Delivers the platform's life-cycle events by hand and checks how the director, the GL view, the
 * scheduler and the tracker answer them. The first two tests look at resigning and becoming
 * active: the director's pause and frame interval, then the touches in progress. The third adds an
 * AppDelegate and a fake server. Its order matters, because the tracker is created only halfway
 * through, so that a foreground event without one can be told from a foreground event with one.
 */
#include "Classes/AppDelegate.h"
#include "Classes/network/CNetWork.h"
#include "Classes/network/CQXTrack.h"
#include "Classes/network/GameVersion.h"
#include "extensions/network/GXHttpClient.h"
#include "gx/GXScheduler.h"
#include "gx/platform/GXEGLView.h"
#include "gx/platform/linux/GXLifeCycle.h"
#include "tests/gx/director/DirectorFixture.h"
#include "tests/support/FakeGameServer.h"

#include <chrono>
#include <thread>

namespace {

using gx::GXLifeCycle;
using Event = gx::GXNativeView::LifeCycleEvent;

class LifeCycleTest : public gxtest::DirectorTest {};

TEST_F(LifeCycleTest, ResigningActivePausesAtAQuarterSecondAndActiveRestoresTheExactInterval)
{
    m_director->runWithScene(gxtest::RecordingScene::create("a"));
    m_director->setAnimationInterval(1.0 / 30);
    GXLifeCycle::deliver(Event::ResignActive);
    EXPECT_TRUE(m_director->isPaused());
    EXPECT_EQ(m_director->getAnimationInterval(), 0.25);
    // If a second resign saved the current interval again, it would save 0.25, and the check for
    // 1/30 after becoming active would fail.
    GXLifeCycle::deliver(Event::ResignActive);  // twice keeps the first interval
    GXLifeCycle::deliver(Event::BecomeActive);
    EXPECT_FALSE(m_director->isPaused());
    EXPECT_EQ(m_director->getAnimationInterval(), 1.0 / 30);
    GXLifeCycle::deliver(Event::BecomeActive);
    EXPECT_EQ(m_director->getAnimationInterval(), 1.0 / 30);
}

TEST_F(LifeCycleTest, ResigningActiveCancelsEveryTouchInProgress)
{
    gx::GXEGLView* view = m_director->getOpenGLView();
    int ids[] = {3, 4};
    float xs[] = {10, 20};
    float ys[] = {10, 20};
    view->handleTouchesBegin(2, ids, xs, ys);
    // Both slots must be filled before the resign, or the null checks after it would pass without
    // any touch having been cancelled.
    ASSERT_NE(view->getTouchInSlot(0), nullptr);
    ASSERT_NE(view->getTouchInSlot(1), nullptr);
    GXLifeCycle::deliver(Event::ResignActive);
    EXPECT_EQ(view->getTouchInSlot(0), nullptr);
    EXPECT_EQ(view->getTouchInSlot(1), nullptr);
    GXLifeCycle::deliver(Event::BecomeActive);
}

TEST_F(LifeCycleTest, BackgroundStopsFramesAndForegroundStartsThemWithAReportOnlyOnceTracked)
{
    gxtest::FakeGameServer server("");
    ASSERT_TRUE(server.start());
    server.addRoute({"/qx_w_report", gxtest::FakeRoute::kAnyCmd, ""});
    Singleton<CNetWork>::s_instance = new CNetWork();
    AppDelegate application;
    m_director->runWithScene(gxtest::RecordingScene::create("splash"));
    m_director->startAnimation();
    refresh(2);
    // The count is taken after two refreshes, so the frames are known to be set going before the
    // background event is expected to stop them.
    const unsigned int before = m_director->getTotalFrames();
    GXLifeCycle::deliver(Event::EnterBackground);
    refresh(5);
    EXPECT_EQ(m_director->getTotalFrames(), before) << "no frame drawn in the background";

    GXLifeCycle::deliver(Event::EnterForeground);
    refresh(3);
    EXPECT_GT(m_director->getTotalFrames(), before);
    EXPECT_EQ(Singleton<CQXTrack>::s_instance, nullptr) << "no tracker before the boot scene";

    Singleton<CQXTrack>::s_instance = new CQXTrack();
    // The tracker must point at the fake server before the next foreground event, since that event
    // sends the report.
    Singleton<CQXTrack>::s_instance->SetTrackServer(server.baseURL().c_str());
    GXLifeCycle::deliver(Event::EnterBackground);
    GXLifeCycle::deliver(Event::EnterForeground);
    ASSERT_TRUE(server.waitForRequests(1, 10));
    const std::vector<gxtest::RecordedRequest> received = server.requests();
    // The first foreground event ran without a tracker. Had it sent a report too, two requests
    // would be recorded here.
    ASSERT_EQ(received.size(), 1u) << "one report, and none before the tracker existed";
    EXPECT_EQ(received[0].path, "/qx_w_report");
    EXPECT_EQ(received[0].body, "Cmd=1&u=&c=1&z=0&av=" + GetGameVersion() + "&pf=&dev=&ip=&p=&net=&o=");
    GXLifeCycle::deliver(Event::MemoryWarning);  // purges without harm
    refresh(1);
    // The report's answer is delivered (to nobody) before the client goes.
    gx::extension::GXHttpClient* client = gx::extension::GXHttpClient::getInstance();
    // Each refresh lets the scheduler run on this thread, and the wait ends once the client is a
    // paused target. The 10000 rounds of at least 1 ms bound it, so a lost answer fails the check
    // below instead of hanging the test.
    for (int i = 0; i < 10000 && !m_director->getScheduler()->isTargetPaused(client); ++i) {
        refresh(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(m_director->getScheduler()->isTargetPaused(client));
    gx::extension::GXHttpClient::destroyInstance();
    delete Singleton<CNetWork>::s_instance;
    Singleton<CNetWork>::s_instance = nullptr;
}

}  // namespace
