/*
 * Gives action tests recording actions and a fixture to run them on. Recorder and InstantRecorder
 * write to the fixture's log, which take() hands over and empties; run() adds an action to the
 * shared director's action manager, and step() advances that manager directly, with no scheduler
 * involved. Actions from create() are autoreleased, so after the pool is drained only their
 * manager or parent action keeps them alive.
 */
#ifndef TESTS_GX_ACTIONS_ACTIONTESTSUPPORT_H
#define TESTS_GX_ACTIONS_ACTIONTESTSUPPORT_H

#include "gx/GXDirector.h"
#include "gx/actions/GXActionInstant.h"
#include "gx/actions/GXActionInterval.h"
#include "gx/actions/GXActionManager.h"
#include "gx/actions/GXCopyTarget.h"
#include "gx/base_nodes/GXNode.h"
#include "tests/gx/cocoa/CocoaTestSupport.h"

#include <cstdio>
#include <string>
#include <vector>

namespace gxtest {

typedef std::vector<std::string> Log;

inline std::string format(const std::string& name, float t)
{
    char text[64];
    // %g drops trailing zeros, so 0.5f gives "a 0.5" and 1.0f gives "a 1", the forms the tests
    // compare with; text beyond 63 characters is cut off.
    std::snprintf(text, sizeof text, "%s %g", name.c_str(), t);
    return text;
}

// An interval action that logs its starts, stops, copies and each update(t)
// as "name t", and moves its target's x to t.
class Recorder : public gx::GXActionInterval {
public:
    static Recorder* create(float d, Log* log, const std::string& name)
    {
        Recorder* action = new Recorder();
        action->initWithDuration(d);
        action->m_log = log;
        action->m_name = name;
        action->autorelease();
        return action;
    }

    gx::GXObject* copyWithZone(gx::GXZone* zone) override
    {
        gx::GXCopyTarget<Recorder> copy(zone);
        // The base class fills in its part of the new object first; the log pointer is shared, so
        // original and copy report to the same list.
        gx::GXActionInterval::copyWithZone(copy.zone());
        copy.get()->m_log = m_log;
        copy.get()->m_name = m_name;
        m_log->push_back("copy " + m_name);
        return copy.get();
    }
    void startWithTarget(gx::GXNode* target) override
    {
        gx::GXActionInterval::startWithTarget(target);
        m_log->push_back("start " + m_name);
    }
    void stop() override
    {
        m_log->push_back("stop " + m_name);
        gx::GXActionInterval::stop();
    }
    void update(float t) override
    {
        m_log->push_back(format(m_name, t));
        // A recorder may be updated without a target; the call is then logged only.
        if (m_pTarget) {
            m_pTarget->setPositionX(t);
        }
    }
    // A recorder named with a "~" more.
    gx::GXFiniteTimeAction* reverse() override { return create(m_fDuration, m_log, m_name + "~"); }

private:
    Log* m_log = nullptr;
    std::string m_name;
};

// An instant action that logs its starts, stops and runs.
class InstantRecorder : public gx::GXActionInstant {
public:
    static InstantRecorder* create(Log* log, const std::string& name)
    {
        InstantRecorder* action = new InstantRecorder();
        action->m_log = log;
        action->m_name = name;
        action->autorelease();
        return action;
    }

    gx::GXObject* copyWithZone(gx::GXZone* zone) override
    {
        gx::GXCopyTarget<InstantRecorder> copy(zone);
        gx::GXActionInstant::copyWithZone(copy.zone());
        copy.get()->m_log = m_log;
        copy.get()->m_name = m_name;
        return copy.get();
    }
    void startWithTarget(gx::GXNode* target) override
    {
        gx::GXActionInstant::startWithTarget(target);
        m_log->push_back("start " + m_name);
    }
    void stop() override
    {
        m_log->push_back("stop " + m_name);
        gx::GXActionInstant::stop();
    }
    // The progress value is left out of the log, so a run shows as the bare name.
    void update(float) override { m_log->push_back(m_name); }

private:
    Log* m_log = nullptr;
    std::string m_name;
};

// Nodes on the shared director's action manager, stepped by hand; a check
// that every object made during the test is gone at its end.
class ActionTest : public CocoaTest {
protected:
    void SetUp() override
    {
        // Fetched before the base set-up, so objects the director makes on first use do not count
        // as made by the test.
        manager = gx::GXDirector::sharedDirector()->getActionManager();
        CocoaTest::SetUp();
        node = new gx::GXNode();
        other = new gx::GXNode();
    }
    void TearDown() override
    {
        // The shared manager outlives the test, and its entries hold references to actions and
        // targets; they must go before the base class checks for leftovers.
        manager->removeAllActions();
        node->release();
        other->release();
        CocoaTest::TearDown();
    }

    // Runs the action on the node through the manager, unpaused.
    template <typename T>
    T* run(T* action, gx::GXNode* target = nullptr)
    {
        manager->addAction(action, target ? target : node, false);
        return action;
    }
    void step(float dt, int times = 1)
    {
        for (int i = 0; i < times; ++i) {
            manager->update(dt);
        }
    }
    Log take()
    {
        Log out;
        // Swapping leaves the member empty, so the next call returns only what was logged since.
        out.swap(log);
        return out;
    }
    unsigned int running(gx::GXNode* target = nullptr)
    {
        return manager->numberOfRunningActionsInTarget(target ? target : node);
    }

    gx::GXActionManager* manager = nullptr;
    gx::GXNode* node = nullptr;
    gx::GXNode* other = nullptr;
    Log log;
};

}  // namespace gxtest

#endif
