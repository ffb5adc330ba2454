/*
 * Checks how the action manager behaves while its update walks targets and their actions:
 * callbacks remove the running action, empty or refill their target, detach the node or add
 * actions elsewhere. HookAction logs steps, stops and its own destruction, which makes the moment
 * of release visible in the log. The fixture uses a manager of its own, and add() leaves it the
 * only owner, so "free" appears as soon as the manager lets go.
 */
#include "gx/actions/GXActionManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gx/actions/GXAction.h"
#include "gx/base_nodes/GXNode.h"
#include "gx/cocoa/GXSet.h"

using namespace gx;

namespace {

// An action that runs a hook on each step and logs steps and stops.
class HookAction : public GXAction {
public:
    HookAction(std::vector<std::string>* log, const char* name, int steps = 1000)
        : m_log(log), m_name(name), m_stepsLeft(steps)
    {
    }
    // The log must outlive the action, so TearDown releases the manager while the fixture's log
    // still exists.
    ~HookAction() override { m_log->push_back("free " + m_name); }

    bool isDone() override { return m_stepsLeft <= 0; }
    void stop() override
    {
        m_log->push_back("stop " + m_name);
        GXAction::stop();
    }
    void step(float) override
    {
        m_log->push_back("step " + m_name);
        // Counted down before the hook runs; with steps 1, the manager finds isDone() true right
        // after this step.
        --m_stepsLeft;
        if (onStep) {
            // The hook may clear or replace onStep while it runs; the copy keeps the running
            // closure alive until it returns.
            std::function<void()> hook = onStep;
            hook();
        }
    }

    std::function<void()> onStep;

private:
    std::vector<std::string>* m_log;
    std::string m_name;
    int m_stepsLeft;
};

class ActionManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        manager = new GXActionManager();
        a = new GXNode();
        b = new GXNode();
    }
    void TearDown() override
    {
        manager->release();
        a->release();
        b->release();
    }

    // Added to the manager, which then holds the only reference.
    HookAction* add(GXNode* target, const char* name, int steps = 1000, bool paused = false)
    {
        HookAction* action = new HookAction(&log, name, steps);
        manager->addAction(action, target, paused);
        action->release();
        // Borrowed: the pointer is good only while the manager keeps the action.
        return action;
    }

    std::vector<std::string> log;
    GXActionManager* manager;
    GXNode* a;
    GXNode* b;
};

TEST_F(ActionManagerTest, DoneActionIsStoppedAndReleased)
{
    HookAction* once = add(a, "once", 1);
    EXPECT_EQ(once->getTarget(), a);
    manager->update(0.25f);
    EXPECT_EQ(log, std::vector<std::string>({"step once", "stop once", "free once"}));
    EXPECT_EQ(manager->numberOfRunningActionsInTarget(a), 0u);
    // The entry held a reference to its target; the end of the last action gave it back.
    EXPECT_EQ(a->retainCount(), 1u);

    // A bare action is done at once.
    GXAction* bare = GXAction::create();
    manager->addAction(bare, a, false);
    EXPECT_EQ(manager->numberOfRunningActionsInTarget(a), 1u);
    manager->update(0.25f);
    EXPECT_EQ(manager->numberOfRunningActionsInTarget(a), 0u);
}

TEST_F(ActionManagerTest, ActionRemovingItselfSurvivesItsStep)
{
    HookAction* self = add(a, "self");
    add(a, "next");
    self->onStep = [&] {
        // The manager takes the action off its list at once but keeps it alive until step returns,
        // and its loop must then go on with the action that moved up.
        manager->removeAction(self);
        log.push_back("after removal");
    };
    manager->update(0.25f);
    // Not stopped; freed once its step returned; the next action still ran.
    EXPECT_EQ(log, std::vector<std::string>({"step self", "after removal", "free self", "step next"}));
    EXPECT_EQ(manager->numberOfRunningActionsInTarget(a), 1u);
    manager->removeAllActions();
}

TEST_F(ActionManagerTest, EmptyingItsOwnTargetKeepsTheEntryForTheTurn)
{
    HookAction* first = add(a, "first");
    add(a, "second");
    // second is not being stepped and is freed inside the call; first is kept until its step
    // returns, though the target's list is already empty.
    first->onStep = [&] { manager->removeAllActionsFromTarget(a); };
    manager->update(0.25f);
    EXPECT_EQ(log, std::vector<std::string>({"step first", "free second", "free first"}));
    EXPECT_EQ(a->retainCount(), 1u);
}

TEST_F(ActionManagerTest, RefillingDuringTheTurnKeepsTheEntry)
{
    HookAction* first = add(a, "first");
    add(a, "second");
    first->onStep = [&] {
        manager->removeAllActionsFromTarget(a);
        add(a, "new0");
        add(a, "new1");
    };
    manager->update(0.25f);
    // first is released right after its step; the loop goes on after the
    // position just stepped: new1 now, new0 from the next frame.
    EXPECT_EQ(log, std::vector<std::string>({"step first", "free second", "free first", "step new1"}));
    log.clear();
    manager->update(0.25f);
    EXPECT_EQ(log, std::vector<std::string>({"step new0", "step new1"}));
    manager->removeAllActions();
}

TEST_F(ActionManagerTest, NodeRemovedWithCleanupByItsOwnActionStaysValidForItsTurn)
{
    GXNode* parent = new GXNode();
    GXNode* node = new GXNode();
    parent->addChild(node);
    node->release();  // only the parent holds it
    // Has to precede runAction, which would otherwise hand the action to the shared director's
    // manager.
    node->setActionManager(manager);
    parent->onEnter();
    HookAction* last = new HookAction(&log, "last");
    node->runAction(last);
    last->release();
    add(node, "later");
    last->onStep = [&] {
        node->removeFromParentAndCleanup(true);
        // With the parent's reference gone, the node is still readable only because the manager
        // holds its target for the turn.
        log.push_back(node->getParent() ? "attached" : "detached");
    };
    manager->update(0.25f);
    EXPECT_EQ(log, std::vector<std::string>({"step last", "free later", "detached", "free last"}));
    EXPECT_EQ(manager->numberOfRunningActionsInTarget(node), 0u);
    parent->onExit();
    parent->release();
}

TEST_F(ActionManagerTest, ActionsAddedDuringUpdate)
{
    GXNode* c = new GXNode();
    add(a, "a");
    HookAction* onB = add(b, "b");
    onB->onStep = [&] {
        add(b, "b-more");   // current target: this turn
        add(a, "a-more");   // earlier target: next frame
        add(c, "c-first");  // new target: appended, this frame
        // One use only, so the second frame steps the five actions without adding more.
        onB->onStep = nullptr;
    };
    manager->update(0.25f);
    EXPECT_EQ(log, std::vector<std::string>({"step a", "step b", "step b-more", "step c-first"}));
    log.clear();
    manager->update(0.25f);
    EXPECT_EQ(log, std::vector<std::string>({"step a", "step a-more", "step b", "step b-more", "step c-first"}));
    manager->removeAllActions();
    c->release();
}

TEST_F(ActionManagerTest, PausedEntriesAndTheirFlag)
{
    add(a, "a", 1000, true);
    add(a, "a2", 1000, false);  // the existing entry stays paused
    manager->update(0.25f);
    EXPECT_TRUE(log.empty());
    // Paused actions still count as running.
    EXPECT_EQ(manager->numberOfRunningActionsInTarget(a), 2u);

    manager->resumeTarget(a);
    add(b, "b");
    manager->pauseTarget(b);
    // The set holds just the targets this call paused, so resuming it leaves alone b, which was
    // paused by hand.
    GXSet* paused = manager->pauseAllRunningActions();
    EXPECT_EQ(paused->count(), 1);
    EXPECT_TRUE(paused->containsObject(a));
    manager->resumeTargets(paused);
    manager->update(0.25f);
    // b was paused before and stays so.
    EXPECT_EQ(log, std::vector<std::string>({"step a", "step a2"}));
    manager->removeAllActions();
}

TEST_F(ActionManagerTest, TagsAndOriginalTargets)
{
    HookAction* tagged = add(a, "tagged");
    tagged->setTag(4);
    HookAction* second = add(a, "second");
    second->setTag(4);
    // Two actions share the tag; the one added first is returned.
    EXPECT_EQ(manager->getActionByTag(4, a), tagged);
    EXPECT_EQ(manager->getActionByTag(5, a), nullptr);
    EXPECT_EQ(manager->getActionByTag(4, b), nullptr);

    // An action whose original target is elsewhere is found, but not removed, by tag.
    tagged->startWithTarget(b);
    EXPECT_EQ(manager->getActionByTag(4, a), tagged);
    // Removal asks for both tag and original target to match, so it passes over tagged and takes
    // second.
    manager->removeActionByTag(4, a);
    EXPECT_EQ(manager->numberOfRunningActionsInTarget(a), 1u);
    EXPECT_EQ(manager->getActionByTag(4, a), tagged);
    tagged->startWithTarget(a);

    // A null action or target is accepted and changes nothing.
    manager->removeAction(nullptr);
    manager->removeAllActionsFromTarget(nullptr);
    manager->removeAllActionsFromTarget(a);
    EXPECT_EQ(manager->numberOfRunningActionsInTarget(a), 0u);
}

}  // namespace
