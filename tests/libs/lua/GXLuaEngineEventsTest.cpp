/*
 * Drives Lua handlers from touch, keypad, accelerometer and action events, and checks what they
 * hear and what their answers cause. handlerFor turns a Lua function expression into an integer
 * handler, which a test registers on a layer or gives to an action. Input then enters through the
 * GL view, a dispatcher, the action manager or the engine itself. Most handlers add text to the
 * Lua table events, which events() joins and empties, so a test reads only what came since its
 * last look. start() has to run before input that reaches the layer through a dispatcher.
 */
#include "libs/lua/gx_support/GXLuaEngine.h"

#include "gx/actions/GXActionManager.h"
#include "gx/actions/GXCallFunc.h"
#include "gx/actions/GXCallFuncN.h"
#include "gx/cocoa/GXAutoreleasePool.h"
#include "gx/keypad_dispatcher/GXKeypadDispatcher.h"
#include "gx/layers_scenes_transitions_nodes/GXLayer.h"
#include "gx/platform/GXEGLView.h"
#include "gx/platform/linux/AccelerometerDispatcher.h"
#include "tests/gx/director/DirectorFixture.h"
#include "tests/libs/lua/LuaScripts.h"

#include <lua.hpp>
#include <tolua++.h>

#include <string>

namespace {

using namespace gx;

// A running scene in the headless 64 × 64 view under the 2D projection,
// with the Lua engine installed before any node is made.
class LuaEngineEventsTest : public gxtest::DirectorTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first because m_director is used right after it.
        gxtest::DirectorTest::SetUp();
        m_director->setProjection(kGXDirectorProjection2D);
        m_engine = GXLuaEngine::defaultEngine();
        GXScriptEngineManager::sharedManager()->setScriptEngine(m_engine);
        m_state = m_engine->getLuaStack()->getLuaState();
        // Handlers call table.insert on this global, so it has to be a table before the first
        // event; on nil the insert would raise an error and the handler would count as failed.
        run("events = {}");
        m_scene = GXScene::create();
        layer = GXLayer::create();
        m_scene->addChild(layer);
    }
    void TearDown() override
    {
        // The stack depth is read while the engine is still installed, because m_state belongs to
        // it and is no longer valid once the manager removes the engine.
        EXPECT_EQ(lua_gettop(m_state), 0) << "a call left values on the stack";
        GXScriptEngineManager::sharedManager()->removeScriptEngine();
        gxtest::DirectorTest::TearDown();
    }

    void start()
    {
        // runWithScene is followed by one pass of the main loop, so the scene is up before a test
        // sends input.
        m_director->runWithScene(m_scene);
        m_director->mainLoop();
    }
    void run(const char* code) { luatest::run(m_state, code); }
    int handlerFor(const char* expression) { return luatest::handlerFor(m_state, expression); }
    // The script's events table joined by "|".
    std::string events()
    {
        // The text passes through the global joined. An empty table joins to an empty string,
        // which is how tests show that nothing was heard.
        run("joined = table.concat(events, '|')");
        lua_getglobal(m_state, "joined");
        // The characters belong to Lua, so they are copied into a std::string before the pop lets
        // Lua collect them.
        std::string text = lua_tostring(m_state, -1);
        lua_pop(m_state, 1);
        run("events = {}");
        return text;
    }
    // One finger through the GL view, in view points from the top-left.
    void finger(void (GXEGLViewProtocol::*phase)(int, int[], float[], float[]), int id, float x, float y)
    {
        (GXEGLView::sharedOpenGLView()->*phase)(1, &id, &x, &y);
    }

    // The engine and state are borrowed: the script engine manager deletes the engine, and the
    // state goes with it.
    GXLuaEngine* m_engine = nullptr;
    lua_State* m_state = nullptr;
    GXScene* m_scene = nullptr;
    GXLayer* layer = nullptr;
};

// The answer is the global claim, read at call time, so a test changes what the handler returns
// without compiling another function.
const char* const kRecordTouch =
    "function(event, x, y) table.insert(events, event .. ' ' .. x .. ' ' .. y); return claim end";

TEST_F(LuaEngineEventsTest, TouchHandlerThatAnswersTrueClaimsAndHearsGLCoordinates)
{
    run("claim = true");
    // With false as the second argument the handler gets one touch as event, x, y; the test that
    // passes true gets a table instead.
    layer->registerScriptTouchHandler(handlerFor(kRecordTouch), false, 0, true);
    layer->setTouchEnabled(true);
    start();
    finger(&GXEGLViewProtocol::handleTouchesBegin, 5, 10, 20);
    finger(&GXEGLViewProtocol::handleTouchesMove, 5, 12, 20);
    finger(&GXEGLViewProtocol::handleTouchesEnd, 5, 12, 30);
    // View points count down from the top and GL points count up from the bottom of the 64 point
    // view, so y 20 becomes 64 - 20 = 44 and y 30 becomes 34, while x stays. The move and the end
    // arrive only because the handler claimed the touch at its beginning.
    EXPECT_EQ(events(), "began 10 44|moved 12 44|ended 12 34");
}

// Zero is true in Lua itself, yet as an answer it claims nothing. In the last case claim is true,
// but the handler raises its error before it can return anything, so it counts as a refusal too.
TEST_F(LuaEngineEventsTest, TouchHandlerThatAnswersFalseOrFailsClaimsNothing)
{
    struct Case {
        const char* name;
        const char* claim;
        const char* handler;
    };
    const Case cases[] = {
        {"false", "claim = false", kRecordTouch},
        {"nil", "claim = nil", kRecordTouch},
        {"zero", "claim = 0", kRecordTouch},
        {"an error", "claim = true", "function(event) table.insert(events, event); error('broken') end"},
    };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        run(c.claim);
        // A new handler replaces the last one on a layer that is already running; touch is
        // switched off at the end of each round so that the next round enables it afresh.
        layer->registerScriptTouchHandler(handlerFor(c.handler), false, 0, true);
        layer->setTouchEnabled(true);
        finger(&GXEGLViewProtocol::handleTouchesBegin, 1, 10, 20);
        finger(&GXEGLViewProtocol::handleTouchesEnd, 1, 10, 20);
        const std::string heard = events();
        // Only the first five characters are compared, since kRecordTouch writes "began 10 44" and
        // the failing handler writes just "began".
        EXPECT_EQ(heard.substr(0, 5), "began");
        EXPECT_EQ(heard.find("ended"), std::string::npos) << heard;
        layer->setTouchEnabled(false);
    }
}

// The second argument is one flat table with three values for each touch. The finger ids 7 and 8
// reach Lua as 0 and 1, and the y values 20 and 50 become 44 and 14.
TEST_F(LuaEngineEventsTest, TouchesHandlerGetsTriplesOfXYAndId)
{
    int handler = handlerFor(
        "function(event, t) table.insert(events, event .. ':' .. table.concat(t, ',')); return 0 end");
    layer->registerScriptTouchHandler(handler, true, 0, false);
    layer->setTouchEnabled(true);
    start();
    int ids[] = {7, 8};
    float xs[] = {10, 30};
    float ys[] = {20, 50};
    GXEGLView::sharedOpenGLView()->handleTouchesBegin(2, ids, xs, ys);
    GXEGLView::sharedOpenGLView()->handleTouchesEnd(2, ids, xs, ys);
    const std::string heard = events();
    // Either order of the two touches is accepted, but it must be the same for the beginning and
    // the end.
    const bool inOrder = heard == "began:10,44,0,30,14,1|ended:10,44,0,30,14,1";
    const bool swapped = heard == "began:30,14,1,10,44,0|ended:30,14,1,10,44,0";
    EXPECT_TRUE(inOrder || swapped) << heard;
}

TEST_F(LuaEngineEventsTest, KeypadHandlerHearsBackAndMenu)
{
    layer->registerScriptKeypadHandler(handlerFor("function(event) table.insert(events, event) end"));
    layer->setKeypadEnabled(true);
    start();
    m_director->getKeypadDispatcher()->dispatchKeypadMSG(kTypeBackClicked);
    m_director->getKeypadDispatcher()->dispatchKeypadMSG(kTypeMenuClicked);
    EXPECT_EQ(events(), "backClicked|menuClicked");
    // Type 3 is neither back nor menu, so the registered handler is not called and the result is
    // 0.
    EXPECT_EQ(m_engine->executeLayerKeypadEvent(layer, 3), 0);
    EXPECT_EQ(events(), "");
}

TEST_F(LuaEngineEventsTest, AccelerateHandlerHearsXYZAndTheTimestamp)
{
    layer->registerScriptAccelerateHandler(
        handlerFor("function(x, y, z, t) table.insert(events, x .. ' ' .. y .. ' ' .. z .. ' ' .. t) end"));
    layer->setAccelerometerEnabled(true);
    start();
    // These values are exact in binary, so their text in Lua has no rounding digits, and 1 prints
    // without a fraction.
    AccelerometerDispatcher::sharedAccelerometerDispather()->accelerometerDidAccelerate(0.5, -0.25, 1, 12.5);
    EXPECT_EQ(events(), "0.5 -0.25 1 12.5");
}

TEST_F(LuaEngineEventsTest, EventsWithoutAHandlerRunNothing)
{
    // The null touch arguments are allowed here because the engine returns 0 before it needs them.
    EXPECT_EQ(m_engine->executeLayerTouchEvent(layer, 0, nullptr), 0);
    EXPECT_EQ(m_engine->executeLayerTouchesEvent(layer, 0, nullptr), 0);
    EXPECT_EQ(m_engine->executeLayerKeypadEvent(layer, kTypeBackClicked), 0);
    EXPECT_EQ(m_engine->executeAccelerometerEvent(layer, nullptr), 0);
    // From here a handler exists, so the zeros that follow come from the unknown event numbers 4
    // and -1.
    layer->registerScriptTouchHandler(handlerFor(kRecordTouch));
    EXPECT_EQ(m_engine->executeLayerTouchEvent(layer, 4, nullptr), 0) << "no event 4";
    EXPECT_EQ(m_engine->executeLayerTouchEvent(layer, -1, nullptr), 0);
    EXPECT_EQ(events(), "");
}

TEST_F(LuaEngineEventsTest, CallFuncNHandlerGetsItsNodeAsTheSameHandleUntilTheNodeIsGone)
{
    run("seen = {}");
    // Made with new, so the test holds a reference of its own and decides when the node dies.
    GXNode* node = new GXNode();
    m_scene->addChild(node);
    start();
    int handler = handlerFor("function(n) table.insert(seen, n); return 2 end");
    GXCallFuncN* action = GXCallFuncN::create(handler);
    node->runAction(action);
    node->runAction(static_cast<GXAction*>(action->copy()->autorelease()));
    // A step of zero time is enough to run both actions, which end as soon as they have called
    // their function.
    m_director->getActionManager()->update(0);

    // rawequal ignores metamethods, so true means that both calls received the very same userdata.
    run("same = rawequal(seen[1], seen[2]); count = #seen");
    lua_getglobal(m_state, "same");
    EXPECT_TRUE(lua_toboolean(m_state, -1)) << "one Lua value for one object";
    lua_getglobal(m_state, "count");
    EXPECT_EQ(lua_tointeger(m_state, -1), 2);
    lua_settop(m_state, 0);

    run("kept = seen[1]");
    lua_getglobal(m_state, "kept");
    tolua_Error error;
    EXPECT_TRUE(tolua_isusertype(m_state, -1, "GXNode", 0, &error)) << "a GXNode object";
    EXPECT_EQ(tolua_tousertype(m_state, -1, nullptr), node);
    lua_settop(m_state, 0);

    // Removal ends the parent's hold, release ends the test's, and the pop lets go of autoreleased
    // objects. Only after all three may the node be gone while Lua still keeps its handle.
    node->removeFromParentAndCleanup(true);
    node->release();
    GXPoolManager::sharedPoolManager()->pop();
    lua_getglobal(m_state, "kept");
    // An assertion, because the next line dereferences the userdata and would read through null
    // for any other value.
    ASSERT_TRUE(lua_isuserdata(m_state, -1));
    EXPECT_EQ(*static_cast<void**>(lua_touserdata(m_state, -1)), nullptr) << "an empty handle, not a freed pointer";
    EXPECT_EQ(tolua_tousertype(m_state, -1, nullptr), nullptr);
    lua_settop(m_state, 0);
}

TEST_F(LuaEngineEventsTest, CallFuncHandlerGetsNoArgumentAndCopiesGetTheirOwnHandler)
{
    GXNode* node = GXNode::create();
    m_scene->addChild(node);
    start();
    // select('#', ...) counts nil arguments as well, so 0 means that really nothing was passed.
    int handler = handlerFor("function(...) table.insert(events, 'called with ' .. select('#', ...)) end");
    GXCallFunc* action = GXCallFunc::create(handler);
    GXCallFunc* copy = static_cast<GXCallFunc*>(action->copy());
    // With a handler number of its own, a copy can give up its function without taking it from the
    // original.
    EXPECT_NE(copy->getScriptHandler(), handler);
    EXPECT_GT(copy->getScriptHandler(), 0);
    node->runAction(action);
    node->runAction(copy);
    m_director->getActionManager()->update(0);
    EXPECT_EQ(events(), "called with 0|called with 0");
    copy->release();
    EXPECT_EQ(m_engine->reallocateScriptHandler(0), 0);
    EXPECT_EQ(m_engine->reallocateScriptHandler(999999), 0) << "a handler that names no function";
}

}  // namespace
