/*
 * Checks that the shared director hands out one scheduler and one action manager, the same ones a
 * new node gets, and that a scheduler tick drives the manager. An action and a scheduled object
 * append to one shared log, so the order within a single tick can be read off it.
 */
#include "gx/GXDirector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gx/GXScheduler.h"
#include "gx/actions/GXAction.h"
#include "gx/actions/GXActionManager.h"
#include "gx/base_nodes/GXNode.h"

using namespace gx;

namespace {

std::vector<std::string> s_log;

class LoggingAction : public GXAction {
public:
    bool isDone() override { return false; }
    void step(float) override { s_log.push_back("action"); }
};

class Probe : public GXObject {
public:
    void update(float) override { s_log.push_back("update"); }
};

TEST(Director, OwnsTheSchedulerThatStepsActionsFirst)
{
    GXDirector* director = GXDirector::sharedDirector();
    ASSERT_NE(director->getScheduler(), nullptr);
    ASSERT_NE(director->getActionManager(), nullptr);
    EXPECT_EQ(director, GXDirector::sharedDirector());

    // Even an update of the lowest priority comes after the actions.
    s_log.clear();
    Probe probe;
    GXNode* node = new GXNode();
    EXPECT_EQ(node->getScheduler(), director->getScheduler());
    EXPECT_EQ(node->getActionManager(), director->getActionManager());
    director->getScheduler()->scheduleUpdateForTarget(&probe, kGXPrioritySystem, false);
    LoggingAction* action = new LoggingAction();
    director->getActionManager()->addAction(action, node, false);
    action->release();
    director->getScheduler()->update(0.25f);
    EXPECT_EQ(s_log, std::vector<std::string>({"action", "update"}));

    // The shared director outlives this test, so the stack probe must leave its scheduler before
    // going out of scope.
    director->getScheduler()->unscheduleUpdateForTarget(&probe);
    node->cleanup();
    node->release();
}

}  // namespace
