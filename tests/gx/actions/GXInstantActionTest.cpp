/*
 * Runs instant actions through the action manager and checks their effect after one step:
 * visibility, position, sprite flips and calls to selectors or script handlers. The call tests
 * write to a shared log, through an object whose methods serve as selectors and through a script
 * engine that stands in for a real one. Draining the autorelease pool partway through a test
 * destroys the actions, which makes retained targets and returned handlers visible. The engine
 * therefore has to be installed before the actions are made and removed after those checks.
 */
#include "tests/gx/actions/ActionTestSupport.h"

#include "gx/actions/GXCallFunc.h"
#include "gx/actions/GXCallFuncN.h"
#include "gx/actions/GXFlipX.h"
#include "gx/actions/GXFlipY.h"
#include "gx/actions/GXHide.h"
#include "gx/actions/GXPlace.h"
#include "gx/actions/GXShow.h"
#include "gx/actions/GXToggleVisibility.h"
#include "gx/shaders/GXShaderCache.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "gx/support/TypeInfo.h"
#include "tests/gx/RecordingScriptEngine.h"
#include "tests/support/GLTestContext.h"

#include <algorithm>
#include <typeinfo>

namespace {

using namespace gx;
using gxtest::Log;

class InstantActionTest : public gxtest::ActionTest {};

// Sprites need the built-in shaders, so a current context.
class FlipActionTest : public gxtest::ActionTest {
protected:
    void SetUp() override
    {
        std::string error;
        // ASSERT returns from SetUp on failure, and googletest then skips the test body, so no
        // sprite is made without a context.
        ASSERT_TRUE(gxtest::makeGLCurrent(&error)) << error;
        GXShaderCache::sharedShaderCache();
        gxtest::ActionTest::SetUp();
    }
};

// The object a selector runs on: logs each call.
class Callee : public GXObject {
public:
    explicit Callee(Log* log) : m_log(log) {}
    void called() { m_log->push_back("selector"); }
    void calledWith(GXNode* node) { m_log->push_back(node ? "selector with node" : "selector without node"); }
    GXNode* lastNode = nullptr;

private:
    // Not owned: the log must outlive the callee.
    Log* m_log;
};

// A script engine that logs call-function events and hands out handlers.
class CallFuncEngine : public gxtest::RecordingScriptEngine {
public:
    CallFuncEngine(Log* log) : gxtest::RecordingScriptEngine(kScriptTypeLua), m_log(log) {}
    int executeCallFuncActionEvent(GXCallFunc* action, GXObject* target) override
    {
        // A null target leaves the entry at "script 5"; a call that passes its node gives "script
        // 6 with node".
        m_log->push_back("script " + std::to_string(action->getScriptHandler()) + (target ? " with node" : ""));
        lastTarget = target;
        return 0;
    }
    // The result shows both the source handler and the turn: 7 becomes 107 on the first request
    // and 207 if it is passed again on the second.
    int reallocateScriptHandler(int handler) override { return handler + 100 * ++m_reallocations; }
    GXObject* lastTarget = nullptr;

private:
    Log* m_log;
    int m_reallocations = 0;
};

TEST_F(InstantActionTest, InstantActionsAreDoneAfterOneStepWhateverTheFrame)
{
    GXAction* show = run(GXShow::create());
    EXPECT_TRUE(show->isDone());
    EXPECT_EQ(static_cast<GXFiniteTimeAction*>(show)->getDuration(), 0.0f);
    // Hidden after run, so the node can be visible at the end only if the action works in the step
    // and not at its start.
    node->setVisible(false);
    step(0);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(running(), 0u);
}

TEST_F(InstantActionTest, VisibilityAndPlacement)
{
    struct Case {
        const char* name;
        // A factory, so that the action is created inside the loop just before it is run.
        std::function<GXAction*()> make;
        bool visibleBefore;
        bool visibleAfter;
    };
    const Case cases[] = {
        {"show", [] { return GXShow::create(); }, false, true},
        {"hide", [] { return GXHide::create(); }, true, false},
        {"toggle a shown node", [] { return GXToggleVisibility::create(); }, true, false},
        {"toggle a hidden node", [] { return GXToggleVisibility::create(); }, false, true},
        {"show's reverse hides", [] { return GXShow::create()->reverse(); }, true, false},
        {"hide's reverse shows", [] { return GXHide::create()->reverse(); }, false, true},
        {"toggle's reverse toggles", [] { return GXToggleVisibility::create()->reverse(); }, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The starting state is the opposite of the expected one, so an action that does nothing
        // fails its case.
        node->setVisible(c.visibleBefore);
        run(c.make());
        step(0.25f);
        EXPECT_EQ(node->isVisible(), c.visibleAfter);
    }

    node->setVisible(true);
    // Two separate actions run in the same frame: shown to hidden, then back to shown.
    run(GXToggleVisibility::create());
    run(GXToggleVisibility::create());
    step(0.25f);
    EXPECT_TRUE(node->isVisible()) << "toggled twice";

    run(GXPlace::create(GXPoint(3, 4))->reverse());
    step(0.25f);
    EXPECT_TRUE(node->getPosition().equals(GXPoint(3, 4))) << "the reverse places at the same position";
    EXPECT_NE(dynamic_cast<GXPlace*>(GXPlace::create(GXPoint(3, 4))->reverse()), nullptr);
    EXPECT_NE(dynamic_cast<GXHide*>(GXShow::create()->reverse()), nullptr);
    EXPECT_NE(dynamic_cast<GXShow*>(GXHide::create()->reverse()), nullptr);
}

TEST_F(FlipActionTest, FlipsTurnSpritesOnlyAndReverseTheirFlag)
{
    GXSprite* sprite = GXSprite::create();
    ASSERT_NE(sprite, nullptr);
    run(GXFlipX::create(true), sprite);
    run(GXFlipY::create(true), sprite);
    step(0.25f);
    EXPECT_TRUE(sprite->isFlipX());
    EXPECT_TRUE(sprite->isFlipY());
    // The sprite is flipped both ways by now, so false afterwards proves that the reverses wrote
    // their negated flags.
    run(GXFlipX::create(true)->reverse(), sprite);
    run(GXFlipY::create(true)->reverse(), sprite);
    step(0.25f);
    EXPECT_FALSE(sprite->isFlipX()) << "the reverse of flip true is flip false";
    EXPECT_FALSE(sprite->isFlipY());

    // A target that is no sprite is left alone.
    run(GXFlipX::create(true));
    run(GXFlipY::create(true));
    step(0.25f);
    // With nothing to flip, both actions still count as done and leave the manager.
    EXPECT_EQ(running(), 0u);
    manager->removeAllActions();
}

TEST_F(InstantActionTest, CallFuncRunsTheSelectorBeforeTheScriptHandler)
{
    CallFuncEngine* engine = new CallFuncEngine(&log);
    GXScriptEngineManager::sharedManager()->setScriptEngine(engine);
    Callee* callee = new Callee(&log);
    {
        // The cast to a GXObject member pointer is valid because the object it is later called on
        // really is a Callee.
        GXCallFunc* both = GXCallFunc::create(callee, static_cast<CallFuncSelector>(&Callee::called));
        EXPECT_EQ(callee->retainCount(), 2u) << "the selector target is retained";
        // Scripts make them with a handler; here both are set on one action.
        GXCallFunc* script = GXCallFunc::create(5);
        // Both go on the same node and run in the order they were added, which fixes the order of
        // the log entries.
        run(both);
        run(script);
        step(0.25f);
        EXPECT_EQ(take(), (Log{"selector", "script 5"}));

        run(GXCallFuncN::create(callee, static_cast<CallFuncNSelector>(&Callee::calledWith)));
        run(GXCallFuncN::create(6));
        step(0.25f);
        EXPECT_EQ(take(), (Log{"selector with node", "script 6 with node"}));
        EXPECT_EQ(engine->lastTarget, node);
    }
    // Draining the pool drops the last references to the finished actions; their destruction
    // releases the callee and gives back the handlers.
    gxtest::CocoaTest::pop();
    EXPECT_EQ(callee->retainCount(), 1u) << "released with the actions";
    // Sorted in a copy, because the order in which the actions are destroyed is not part of the
    // check.
    std::vector<int> removed = engine->removedHandlers;
    std::sort(removed.begin(), removed.end());
    EXPECT_EQ(removed, (std::vector<int>{5, 6})) << "each handler given back once";
    callee->release();
    GXScriptEngineManager::sharedManager()->removeScriptEngine();
}

TEST_F(InstantActionTest, CopyOfACallFuncGetsItsOwnHandler)
{
    CallFuncEngine* engine = new CallFuncEngine(&log);
    GXScriptEngineManager::sharedManager()->setScriptEngine(engine);
    GXCallFuncN* made = GXCallFuncN::create(7);
    GXCallFuncN* copy = static_cast<GXCallFuncN*>(made->copy());
    EXPECT_EQ(typeid(*copy), typeid(GXCallFuncN));
    EXPECT_EQ(copy->getScriptHandler(), 107);
    // This is the engine's second request, hence 7 + 200.
    GXCallFunc* reversed = static_cast<GXCallFunc*>(made->reverse());
    EXPECT_EQ(reversed->getScriptHandler(), 207) << "the reverse is a copy";
    // The pool frees the original and its reverse. The copy belongs to the test, so 107 is not
    // among the returned handlers until the release below.
    gxtest::CocoaTest::pop();
    std::vector<int> removed = engine->removedHandlers;
    std::sort(removed.begin(), removed.end());
    EXPECT_EQ(removed, (std::vector<int>{7, 207})) << "the original gives back only its own";
    copy->release();
    EXPECT_EQ(engine->removedHandlers.back(), 107);
    // Handler 0 stands for no script and is copied as it is; asking the engine a third time would
    // have given 0 + 300.
    GXObject* plain = GXCallFunc::create(0)->copy();
    EXPECT_EQ(static_cast<GXCallFunc*>(plain)->getScriptHandler(), 0);
    plain->release();
    GXScriptEngineManager::sharedManager()->removeScriptEngine();
}

TEST_F(InstantActionTest, WithoutAnEngineTheScriptIsSkippedAndNothingIsGivenBack)
{
    Callee* callee = new Callee(&log);
    GXCallFunc* action = GXCallFunc::create(9);
    GXCallFunc* copy = static_cast<GXCallFunc*>(action->copy());
    EXPECT_EQ(copy->getScriptHandler(), 0) << "no engine to make a handler";
    copy->release();
    // Four actions leave one log entry: handler 9 without an engine, a selector without an object
    // and handler 0 all do nothing, yet they still finish.
    run(action);
    run(GXCallFunc::create(callee, static_cast<CallFuncSelector>(&Callee::called)));
    run(GXCallFunc::create(nullptr, static_cast<CallFuncSelector>(&Callee::called)));
    run(GXCallFunc::create(0));
    step(0.25f);
    EXPECT_EQ(take(), (Log{"selector"}));
    EXPECT_EQ(running(), 0u);
    callee->release();
}

TEST_F(InstantActionTest, CallFuncNAnswersTheCallFuncFamilyId)
{
    GXCallFuncN* action = GXCallFuncN::create(0);
    // The id is hashed from the base class's name, so code that compares ids cannot tell the two
    // classes apart.
    EXPECT_EQ(action->getClassTypeInfo(), static_cast<long>(gxTypeNameHash(typeid(GXCallFunc).name())));
    EXPECT_EQ(action->getClassTypeInfo(), GXCallFuncN::create(0)->getClassTypeInfo());
}

}  // namespace
