/*
 * Runs real sequences and call-function actions through the manager and checks the order of the
 * log when a callback stops its node's actions, when it removes its node, and when the node has
 * not been entered yet. ActingNode supplies the callbacks and sets a flag outside itself on
 * destruction, so a test can ask about it after it is gone.
 */
#include "tests/gx/actions/ActionTestSupport.h"

#include "gx/actions/GXCallFunc.h"
#include "gx/actions/GXCallFuncN.h"
#include "gx/actions/GXSequence.h"

namespace {

using namespace gx;
using gxtest::Log;
using gxtest::Recorder;

class ActionManagerRealActionsTest : public gxtest::ActionTest {};

// A node whose member functions the call-function actions call.
class ActingNode : public GXNode {
public:
    ActingNode(Log* log, bool* destroyed) : m_log(log), m_destroyed(destroyed) {}
    ~ActingNode() override { *m_destroyed = true; }

    void stopEverything()
    {
        m_log->push_back("stop all");
        stopAllActions();
    }
    void leave(GXNode* self)
    {
        m_log->push_back("leave");
        self->removeFromParentAndCleanup(true);
        // Uses members after the node has left its parent, so it relies on the manager's reference
        // lasting until the end of the turn.
        m_log->push_back(*m_destroyed ? "freed during the call" : "still alive after leaving");
    }

private:
    Log* m_log;
    bool* m_destroyed;
};

TEST_F(ActionManagerRealActionsTest, CallFuncThatStopsItsNodesActionsRunsOnce)
{
    bool destroyed = false;
    ActingNode* acting = new ActingNode(&log, &destroyed);
    acting->runAction(GXSequence::create(Recorder::create(0.25f, &log, "a"),
                                         GXCallFunc::create(acting, static_cast<CallFuncSelector>(&ActingNode::stopEverything)),
                                         nullptr));
    run(Recorder::create(1, &log, "later"), acting);
    // The node was never entered, so its actions were added paused, and run() does not lift that
    // for an existing entry.
    manager->resumeTarget(acting);
    pop();  // the manager holds the only references to the actions
    step(0.25f, 3);
    // The sequence starts a only on its first step, hence "start later" comes first. On step 2 the
    // callback drops both actions: later gets neither an update nor a stop, and step 3 logs
    // nothing.
    EXPECT_EQ(take(), (Log{"start later", "start a", "a 0", "later 0", "a 1", "stop a", "stop all"}));
    EXPECT_EQ(acting->numberOfRunningActions(), 0u) << "every action of the node is gone after the frame";
    EXPECT_FALSE(destroyed);
    acting->release();
    EXPECT_TRUE(destroyed);
}

TEST_F(ActionManagerRealActionsTest, CallFuncThatRemovesItsNodeWithCleanupKeepsItValidForItsTurn)
{
    bool destroyed = false;
    GXNode* parent = new GXNode();
    ActingNode* acting = new ActingNode(&log, &destroyed);
    parent->addChild(acting);
    // Entering first lets runAction add the actions unpaused.
    parent->onEnter();
    acting->runAction(GXSequence::create(Recorder::create(0.25f, &log, "a"),
                                         GXCallFuncN::create(acting, static_cast<CallFuncNSelector>(&ActingNode::leave)),
                                         nullptr));
    acting->runAction(Recorder::create(1, &log, "b"));
    acting->release();  // the parent holds it
    pop();
    run(Recorder::create(1, &log, "after"), other);
    step(0.25f);
    take();
    step(0.25f);
    EXPECT_EQ(take(), (Log{"a 1", "stop a", "leave", "still alive after leaving", "after 0.25"}))
        << "b was released without a stop; the other target still stepped";
    EXPECT_TRUE(destroyed) << "released by the manager once its turn ended";
    EXPECT_EQ(running(other), 1u);
    parent->onExit();
    parent->release();
}

TEST_F(ActionManagerRealActionsTest, RunActionOnANodeThatIsNotRunningWaitsForItsEntry)
{
    GXNode* waiting = new GXNode();
    waiting->runAction(Recorder::create(0.5f, &log, "a"));
    step(0.25f, 4);
    EXPECT_EQ(take(), (Log{"start a"})) << "paused until the node enters";
    EXPECT_EQ(waiting->numberOfRunningActions(), 1u);
    waiting->onEnter();
    waiting->runAction(Recorder::create(0.25f, &log, "b"));
    step(0.25f, 3);
    // The four paused steps used up no time: a begins at 0 together with b. Lasting 0.25 and 0.5
    // seconds, b ends on the second step and a on the third.
    EXPECT_EQ(take(), (Log{"start b", "a 0", "b 0", "a 0.5", "b 1", "stop b", "a 1", "stop a"}));
    waiting->onExit();
    waiting->release();
}

}  // namespace
