/*
 * Checks how a node orders its children and how drawing, life cycle calls, timers and script
 * events travel through a tree. LogNode writes a line into a shared vector at each call, so the
 * tests can compare whole sequences. They call visit(), onEnter(), onExit() and cleanup() by hand
 * and, for timers, drive a scheduler of their own. The tests that enter a root node call its
 * onExit() before releasing it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gx/GXScheduler.h"
#include "gx/actions/GXAction.h"
#include "gx/base_nodes/GXNode.h"
#include "gx/cocoa/GXArray.h"
#include "tests/gx/RecordingScriptEngine.h"

using namespace gx;

namespace {

// A node that writes its life cycle and drawing into a shared log.
class LogNode : public GXNode {
public:
    // The log is borrowed, so it must outlive the node; the tests declare it first.
    LogNode(std::vector<std::string>* log, const char* name) : m_log(log), m_name(name) {}

    void draw() override { m_log->push_back(m_name); }
    // Logs after the base call, which walks the children, so a parent's line follows those of its
    // subtree. The hook runs last, while the parent's own walk may still be going on.
    void onEnter() override
    {
        GXNode::onEnter();
        m_log->push_back("enter " + m_name);
        if (onEnterHook) {
            onEnterHook();
        }
    }
    void onEnterTransitionDidFinish() override
    {
        GXNode::onEnterTransitionDidFinish();
        m_log->push_back("entered " + m_name);
    }
    void onExitTransitionDidStart() override
    {
        m_log->push_back("exiting " + m_name);
        GXNode::onExitTransitionDidStart();
    }
    // The line and the hook come before the base call, so the hook can change the tree before this
    // node's children hear of the exit.
    void onExit() override
    {
        m_log->push_back("exit " + m_name);
        if (onExitHook) {
            onExitHook();
        }
        GXNode::onExit();
    }
    void cleanup() override
    {
        m_log->push_back("cleanup " + m_name);
        GXNode::cleanup();
    }
    void tick(float) { m_log->push_back("tick " + m_name); }

    std::function<void()> onEnterHook;
    std::function<void()> onExitHook;

private:
    std::vector<std::string>* m_log;
    std::string m_name;
};

// The node takes ownership of nothing: the caller releases what it made.
LogNode* addLogChild(GXNode* parent, std::vector<std::string>* log, const char* name, int z = 0)
{
    LogNode* child = new LogNode(log, name);
    parent->addChild(child, z);
    // addChild() took its own reference, so this gives up the one from new; the returned pointer
    // is valid only while the parent or another owner holds the child.
    child->release();
    return child;
}

TEST(NodeTree, VisitOrderIsZThenArrival)
{
    std::vector<std::string> log;
    LogNode* parent = new LogNode(&log, "parent");
    addLogChild(parent, &log, "a", 0);
    addLogChild(parent, &log, "b", -1);
    LogNode* c = addLogChild(parent, &log, "c", 0);
    addLogChild(parent, &log, "d", 1);
    parent->visit();
    // Negative z is drawn before the node itself, the rest after it; a and c share z 0 and keep
    // the order they were added in.
    EXPECT_EQ(log, std::vector<std::string>({"b", "parent", "a", "c", "d"}));
    EXPECT_EQ(c->getOrderOfArrival(), 0u);  // reset by the visit

    // A fresh order makes the reordered child the later of the equal-z ones.
    log.clear();
    // The visit sorted the array to b, a, c, d, so index 1 is a; in the order of adding it would
    // be b.
    GXNode* a = static_cast<GXNode*>(parent->getChildren()->objectAtIndex(1));
    parent->reorderChild(a, 0);
    parent->visit();
    EXPECT_EQ(log, std::vector<std::string>({"b", "parent", "c", "a", "d"}));

    // setZOrder on a child goes through its parent.
    log.clear();
    c->setZOrder(5);
    parent->visit();
    EXPECT_EQ(log, std::vector<std::string>({"b", "parent", "a", "d", "c"}));
    parent->release();
}

TEST(NodeTree, InvisibleSubtreeIsSkippedAndKeepsItsOrder)
{
    std::vector<std::string> log;
    LogNode* parent = new LogNode(&log, "parent");
    LogNode* hidden = addLogChild(parent, &log, "hidden");
    addLogChild(hidden, &log, "grandchild");
    hidden->setVisible(false);
    // A visit resets the order of a visible node to 0, so the value is taken beforehand to compare
    // with.
    unsigned int order = hidden->getOrderOfArrival();
    parent->visit();
    EXPECT_EQ(log, std::vector<std::string>({"parent"}));
    EXPECT_EQ(hidden->getOrderOfArrival(), order);
    parent->release();
}

TEST(NodeTree, ChildByTagIsTheFirstInChildrenOrder)
{
    GXNode* parent = new GXNode();
    GXNode* first = new GXNode();
    GXNode* second = new GXNode();
    // Both carry tag 7. No visit has sorted them, so first is found first although its z of 3 is
    // the higher.
    parent->addChild(first, 3, 7);
    parent->addChild(second, 0, 7);
    first->release();
    second->release();
    EXPECT_EQ(parent->getChildByTag(7), first);
    EXPECT_EQ(parent->getChildByTag(8), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 2u);
    // Removes one match, not both; first is destroyed here, as the parent held its last reference.
    parent->removeChildByTag(7);
    EXPECT_EQ(parent->getChildByTag(7), second);
    parent->removeChildByTag(99);
    EXPECT_EQ(parent->getChildrenCount(), 1u);
    EXPECT_STREQ(parent->description(), "<GXNode | Tag = -1>");
    parent->release();
}

TEST(NodeTree, LifeCycleOrder)
{
    std::vector<std::string> log;
    LogNode* root = new LogNode(&log, "root");
    LogNode* child = addLogChild(root, &log, "child");
    addLogChild(child, &log, "leaf");

    // The five calls are made on the root alone; the base class passes each one down to child and
    // leaf.
    root->onEnter();
    root->onEnterTransitionDidFinish();
    root->onExitTransitionDidStart();
    root->onExit();
    root->cleanup();
    // Children enter first; exit and cleanup start at the node itself.
    EXPECT_EQ(log, std::vector<std::string>({"enter leaf", "enter child", "enter root", "entered leaf",
                                             "entered child", "entered root", "exiting root", "exiting child",
                                             "exiting leaf", "exit root", "exit child", "exit leaf", "cleanup root",
                                             "cleanup child", "cleanup leaf"}));
    root->release();
}

TEST(NodeTree, AddingAndRemovingOnARunningParent)
{
    std::vector<std::string> log;
    LogNode* root = new LogNode(&log, "root");
    root->onEnter();
    log.clear();

    LogNode* child = addLogChild(root, &log, "child");
    EXPECT_EQ(log, std::vector<std::string>({"enter child", "entered child"}));
    EXPECT_TRUE(child->isRunning());

    // Without cleanup the child only exits; its actions stay, paused.
    child->retain();
    child->runAction(GXAction::create());
    log.clear();
    root->removeChild(child, false);
    EXPECT_EQ(log, std::vector<std::string>({"exiting child", "exit child"}));
    EXPECT_EQ(child->getParent(), nullptr);
    EXPECT_EQ(child->numberOfRunningActions(), 1u);
    // Removal without cleanup left the action in place, so it is stopped by hand before the last
    // release.
    child->stopAllActions();
    child->release();

    // Not running: no life cycle at all.
    LogNode* idle = new LogNode(&log, "idle");
    log.clear();
    addLogChild(idle, &log, "quiet");
    EXPECT_TRUE(log.empty());
    idle->release();

    root->onExit();
    root->release();
}

TEST(NodeTree, HandlerRemovingASiblingDoesNotBreakTheWalk)
{
    std::vector<std::string> log;
    LogNode* root = new LogNode(&log, "root");
    LogNode* first = addLogChild(root, &log, "first");
    LogNode* second = addLogChild(root, &log, "second");
    addLogChild(root, &log, "third");
    // Runs inside the root's walk over its children, after first has logged its own entry.
    first->onEnterHook = [&] { root->removeChild(second, true); };
    // second is cleaned up but logs no exit, since it was not running yet; the walk then still
    // enters it.
    root->onEnter();
    // The walk goes over the children it started with, the removed one held alive.
    EXPECT_EQ(log, std::vector<std::string>(
                       {"enter first", "cleanup second", "enter second", "enter third", "enter root"}));
    EXPECT_EQ(root->getChildrenCount(), 2u);

    log.clear();
    // With second gone the children are first and third, so index 1 is third.
    LogNode* third = static_cast<LogNode*>(root->getChildren()->objectAtIndex(1));
    first->onExitHook = [&] { root->removeChild(third, true); };
    root->onExit();
    EXPECT_EQ(root->getChildrenCount(), 1u);
    root->removeAllChildrenWithCleanup(true);
    EXPECT_EQ(root->getChildrenCount(), 0u);
    root->release();
}

TEST(NodeTree, ScriptHearsEnterExitAndCleanupOnly)
{
    // The engine goes in before the node is made; the test with the opposite order expects no
    // events.
    gxtest::ScopedScriptEngine script(kScriptTypeLua);
    GXNode* node = new GXNode();
    node->registerScriptHandler(42);
    node->onEnter();
    node->onEnterTransitionDidFinish();
    node->onExitTransitionDidStart();
    node->onExit();
    node->cleanup();
    ASSERT_EQ(script.engine->nodeEvents.size(), 3u);
    EXPECT_EQ(script.engine->nodeEvents[0].event, kGXNodeOnEnter);
    EXPECT_EQ(script.engine->nodeEvents[1].event, kGXNodeOnExit);
    EXPECT_EQ(script.engine->nodeEvents[2].event, kGXNodeOnCleanup);
    EXPECT_EQ(script.engine->nodeEvents[0].node, node);

    // The handler goes back to the engine with the node.
    node->release();
    EXPECT_EQ(script.engine->removedHandlers, std::vector<int>({42}));
}

TEST(NodeTree, JavascriptHearsTheTransitionsToo)
{
    gxtest::ScopedScriptEngine script(kScriptTypeJavascript);
    GXNode* node = new GXNode();
    node->onEnter();
    node->onEnterTransitionDidFinish();
    node->onExitTransitionDidStart();
    node->onExit();
    node->cleanup();
    std::vector<int> events;
    for (const auto& e : script.engine->nodeEvents) {
        events.push_back(e.event);
    }
    // No handler is registered here, yet all five calls arrive, in call order; the numbers are the
    // event codes, so onExit is 1 although it comes fourth.
    EXPECT_EQ(events, std::vector<int>({0, 2, 3, 1, 4}));
    node->release();
}

TEST(NodeTree, NodeMadeBeforeAnyEngineSendsNothing)
{
    // Made before the engine on purpose: the engine is present when the node enters, yet no event
    // may reach it.
    GXNode* node = new GXNode();
    gxtest::ScopedScriptEngine script(kScriptTypeLua);
    node->onEnter();
    node->onExit();
    node->cleanup();
    EXPECT_TRUE(script.engine->nodeEvents.empty());
    node->release();
}

TEST(NodeTree, TimersStartPausedUntilTheNodeEnters)
{
    std::vector<std::string> log;
    GXScheduler* scheduler = new GXScheduler();
    LogNode* node = new LogNode(&log, "node");
    // Set before schedule() so that the timer lands in the scheduler this test drives.
    node->setScheduler(scheduler);
    node->schedule(static_cast<ScheduleSelector>(&LogNode::tick));
    for (int i = 0; i < 3; ++i) {
        scheduler->update(0.25f);
    }
    EXPECT_TRUE(log.empty());

    node->onEnter();
    log.clear();
    for (int i = 0; i < 3; ++i) {
        scheduler->update(0.25f);
    }
    // Three updates give two ticks, as one is spent on starting the timer; the updates during the
    // pause did not count towards that.
    EXPECT_EQ(log, std::vector<std::string>({"tick node", "tick node"}));

    // cleanup ends them for good, also across a new enter.
    node->onExit();
    node->cleanup();
    node->onEnter();
    log.clear();
    scheduler->update(0.25f);
    EXPECT_TRUE(log.empty());
    node->onExit();
    node->release();
    scheduler->release();
}

TEST(NodeTree, UpdateScriptHandlerIsCalledWithTheNode)
{
    gxtest::ScopedScriptEngine script(kScriptTypeLua);
    GXScheduler* scheduler = new GXScheduler();
    GXNode* node = new GXNode();
    node->setScheduler(scheduler);
    node->onEnter();
    node->scheduleUpdateWithPriorityLua(9, 0);
    // Unlike the timer above, the update handler is called on the very first update.
    scheduler->update(0.5f);
    ASSERT_EQ(script.engine->schedules.size(), 1u);
    EXPECT_EQ(script.engine->schedules[0].handler, 9);
    EXPECT_EQ(script.engine->schedules[0].node, node);
    // Gives the handler back at once, while the node still lives.
    node->unscheduleUpdate();
    EXPECT_EQ(script.engine->removedHandlers, std::vector<int>({9}));
    node->onExit();
    node->release();
    scheduler->release();
}

}  // namespace
