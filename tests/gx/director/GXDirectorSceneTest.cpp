/*
 * Checks the life-cycle messages scenes get, and their order, as the director pushes, pops,
 * replaces and purges them. Recording scenes append to the shared g_lifeCycle log, and frame()
 * empties it before one main loop, so that the log then holds that loop's messages alone. Push,
 * pop and replace deliver their messages at the next loop, whereas popToRootScene sends exit and
 * cleanup at once, so tests of immediate messages clear the log by hand. Ownership of the
 * accelerometer is tested as well.
 */
#include "tests/gx/director/DirectorFixture.h"

#include "gx/layers_scenes_transitions_nodes/GXTransitionScene.h"
#include "gx/platform/GXAccelerometer.h"
#include "gx/support/GXNotificationCenter.h"
#include "gx/touch_dispatcher/GXTouchDispatcher.h"

namespace {

using namespace gx;
using gxtest::g_lifeCycle;
using gxtest::RecordingScene;
using Log = std::vector<std::string>;

class DirectorSceneTest : public gxtest::DirectorTest {
protected:
    // One drawn frame.
    void frame()
    {
        // Cleared before the loop, so messages sent between two frames are dropped too.
        g_lifeCycle.clear();
        m_director->mainLoop();
    }
};

TEST_F(DirectorSceneTest, RunPushPopReplaceDeliverTheLifeCycleInOrder)
{
    RecordingScene* a = RecordingScene::create("A");
    m_director->runWithScene(a);
    EXPECT_EQ(m_director->getRunningScene(), nullptr) << "a scene runs from the next drawn frame";
    frame();
    EXPECT_EQ(g_lifeCycle, (Log{"A:enter", "A:enterFinished"}));
    EXPECT_EQ(m_director->getRunningScene(), a);

    // A stays on the stack beneath B to be returned to, so it exits without a cleanup.
    m_director->pushScene(RecordingScene::create("B"));
    frame();
    EXPECT_EQ(g_lifeCycle, (Log{"A:exitStarted", "A:exit", "B:enter", "B:enterFinished"})) << "push: no cleanup";

    m_director->popScene();
    frame();
    // B leaves the stack for good, so its cleanup comes before A enters again.
    EXPECT_EQ(g_lifeCycle, (Log{"B:exitStarted", "B:exit", "B:cleanup", "A:enter", "A:enterFinished"}));

    m_director->replaceScene(RecordingScene::create("C"));
    frame();
    EXPECT_EQ(g_lifeCycle, (Log{"A:exitStarted", "A:exit", "A:cleanup", "C:enter", "C:enterFinished"}));
    EXPECT_EQ(m_director->getSceneStackDepth(), 1u);

    g_lifeCycle.clear();
    m_director->popScene();  // the last scene: the director ends at the next tick
    EXPECT_NE(GXDirector::currentDirector(), nullptr);
    // This loop purges the director, which exits and cleans up C. m_director must not be used
    // after it.
    m_director->mainLoop();
    EXPECT_EQ(GXDirector::currentDirector(), nullptr);
    EXPECT_EQ(g_lifeCycle, (Log{"C:exitStarted", "C:exit", "C:cleanup"}));
}

TEST_F(DirectorSceneTest, PopToSceneStackLevelSendsExitMessagesOnce)
{
    m_director->runWithScene(RecordingScene::create("A"));
    frame();
    m_director->pushScene(RecordingScene::create("B"));
    frame();
    m_director->pushScene(RecordingScene::create("C"));
    frame();

    g_lifeCycle.clear();
    m_director->popToRootScene();
    // C is running, so it gets the exit messages and the cleanup. B already exited when C was
    // pushed over it and needs only the cleanup.
    EXPECT_EQ(g_lifeCycle, (Log{"C:exitStarted", "C:exit", "C:cleanup", "B:cleanup"}));
    frame();
    EXPECT_EQ(g_lifeCycle, (Log{"A:enter", "A:enterFinished"})) << "C must not hear its exit again";
    EXPECT_EQ(m_director->getSceneStackDepth(), 1u);
}

TEST_F(DirectorSceneTest, PopToSceneStackLevelBounds)
{
    m_director->runWithScene(RecordingScene::create("A"));
    // Both scenes are queued before the first frame, so the depth is 2 and only B runs.
    m_director->pushScene(RecordingScene::create("B"));
    frame();
    g_lifeCycle.clear();
    // Level 2 equals the present depth, 5 lies above it and -1 is no level of the stack; each
    // leaves the scenes alone.
    m_director->popToSceneStackLevel(2);
    m_director->popToSceneStackLevel(5);
    m_director->popToSceneStackLevel(-1);
    EXPECT_TRUE(g_lifeCycle.empty());
    EXPECT_EQ(m_director->getSceneStackDepth(), 2u);
    m_director->popToSceneStackLevel(0);  // ends
    m_director->mainLoop();
    EXPECT_EQ(GXDirector::currentDirector(), nullptr);
}

TEST_F(DirectorSceneTest, ReplaceOnAnEmptyStackPushesAndPopOnAnEmptyStackDoesNothing)
{
    m_director->popScene();
    frame();
    EXPECT_NE(GXDirector::currentDirector(), nullptr) << "popping nothing does not end the director";
    // With nothing to replace, the scene is pushed. The depth changes at once, while the enter
    // messages wait for the next frame.
    m_director->replaceScene(RecordingScene::create("A"));
    EXPECT_EQ(m_director->getSceneStackDepth(), 1u);
    frame();
    EXPECT_EQ(g_lifeCycle, (Log{"A:enter", "A:enterFinished"}));
}

TEST_F(DirectorSceneTest, TransitionDeliversBothScenesMessagesItself)
{
    m_director->runWithScene(RecordingScene::create("A"));
    frame();
    RecordingScene* b = RecordingScene::create("B");
    GXTransitionScene* transition = GXTransitionScene::create(0.5f, b);
    ASSERT_NE(transition, nullptr);
    m_director->replaceScene(transition);
    frame();
    // The transition, not the director, tells A that its exit has started and enters B, because
    // both scenes are on screen while it runs.
    EXPECT_EQ(g_lifeCycle, (Log{"A:exitStarted", "B:enter"})) << "the outgoing scene's exit waits";
    // Touches are held back for as long as the transition runs.
    EXPECT_FALSE(m_director->getTouchDispatcher()->isDispatchEvents());

    // Called by hand, so the test need not wait for the half second to pass.
    transition->finish();
    g_lifeCycle.clear();
    // The scheduler hands over to B, which then replaces the transition.
    for (int i = 0; i < 3 && m_director->getRunningScene() != b; ++i)
        m_director->mainLoop();
    // A exits before B hears that its entering has finished, and A's cleanup comes last.
    EXPECT_EQ(g_lifeCycle, (Log{"A:exit", "B:enterFinished", "A:cleanup"})) << "B is not entered twice";
    EXPECT_EQ(m_director->getRunningScene(), b);
    EXPECT_TRUE(m_director->getTouchDispatcher()->isDispatchEvents());
}

TEST_F(DirectorSceneTest, PurgeExitsTheRunningSceneAndEmptiesTheStack)
{
    // Made after the fixture counted the live objects: only the purge frees it.
    ASSERT_NE(GXNotificationCenter::sharedNotificationCenter(), nullptr);
    m_director->runWithScene(RecordingScene::create("A"));
    m_director->pushScene(RecordingScene::create("B"));
    frame();
    g_lifeCycle.clear();
    purgeDirector();
    // A was covered by B before the first frame and never entered, so it has no exit to hear.
    EXPECT_EQ(g_lifeCycle, (Log{"B:exitStarted", "B:exit", "B:cleanup"}));
}

// The director owns its accelerometer: a replaced one is deleted, the same one
// set again survives, and the last one goes with the director.
TEST_F(DirectorSceneTest, SetAccelerometerOwnsTheNewOneAndDeletesTheOld)
{
    ASSERT_NE(m_director->getAccelerometer(), nullptr);
    auto* accelerometer = new GXAccelerometer();
    m_director->setAccelerometer(accelerometer);
    EXPECT_EQ(m_director->getAccelerometer(), accelerometer);
    // Setting the same pointer again must not delete the object it is about to keep.
    m_director->setAccelerometer(accelerometer);
    EXPECT_EQ(m_director->getAccelerometer(), accelerometer);
    // Uses the object after the repeated set, which works only if it is still alive.
    m_director->getAccelerometer()->setAccelerometerInterval(0.1);
}

TEST_F(DirectorSceneTest, ClassTypeInfoAndVersionAreStable)
{
    const long id = m_director->getClassTypeInfo();
    EXPECT_EQ(m_director->getClassTypeInfo(), id);
    EXPECT_STREQ(gxVersion(), "2.1rc0-x-2.1.4");
}

}  // namespace
