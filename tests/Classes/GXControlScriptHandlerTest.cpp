// A button's script handler in the game's Lua engine: the engine core, the
// widgets and the Lua host meet only in the game.
#include "extensions/GUI/GXControlExtension/GXControlButton.h"
#include "gx/cocoa/GXAutoreleasePool.h"
#include "libs/lua/gx_support/GXLuaEngine.h"
#include "tests/gx/director/DirectorFixture.h"

#include <lua.hpp>
#include <tolua++.h>

#include <string>

namespace {

using namespace gx;
using namespace gx::extension;

// Runs each test with the shared Lua engine installed as the script engine, inside an autorelease
// pool of its own.
class ControlScriptHandlerTest : public gxtest::DirectorTest {
protected:
    void SetUp() override
    {
        gxtest::DirectorTest::SetUp();
        GXPoolManager::sharedPoolManager()->push();
        GXLuaEngine* engine = GXLuaEngine::defaultEngine();
        GXScriptEngineManager::sharedManager()->setScriptEngine(engine);
        m_state = engine->getLuaStack()->getLuaState();
        // A fresh table for each test, since the engine is shared and its globals could outlast
        // one.
        ASSERT_EQ(luaL_dostring(m_state, "heard = {}"), 0);
    }
    void TearDown() override
    {
        // The pool goes first, so objects it releases are let go while the script engine is still
        // installed. The stack must then be empty, which catches a test or a call that left values
        // behind.
        GXPoolManager::sharedPoolManager()->pop();
        EXPECT_EQ(lua_gettop(m_state), 0);
        GXScriptEngineManager::sharedManager()->removeScriptEngine();
        gxtest::DirectorTest::TearDown();
    }
    // Evaluates the expression as a chunk's result and moves it from the stack into the registry;
    // the reference is the handler number.
    int handlerFor(const char* expression)
    {
        const std::string chunk = std::string("return ") + expression;
        EXPECT_EQ(luaL_dostring(m_state, chunk.c_str()), 0);
        return luaL_ref(m_state, LUA_REGISTRYINDEX);
    }

    lua_State* m_state = nullptr;
};

TEST_F(ControlScriptHandlerTest, AScriptHandlerGetsAnEmptyNameAndTheControl)
{
    GXControlButton* button = GXControlButton::create();
    ASSERT_TRUE(button);
    // The quotes make an empty name visible as ''; a nil name would fail in the concatenation and
    // leave heard empty.
    button->addHandleOfControlEvent(
        handlerFor("function(name, control) table.insert(heard, \"'\" .. name .. \"'\"); sender = control end"),
        GXControlEventTouchUpInside);
    button->sendActionsForControlEvents(GXControlEventTouchUpInside);
    button->sendActionsForControlEvents(GXControlEventTouchDown);
    ASSERT_EQ(luaL_dostring(m_state, "count = #heard; first = heard[1]"), 0);
    lua_getglobal(m_state, "count");
    EXPECT_EQ(lua_tointeger(m_state, -1), 1) << "only the event it was registered for";
    lua_getglobal(m_state, "first");
    EXPECT_STREQ(lua_tostring(m_state, -1), "''");
    lua_getglobal(m_state, "sender");
    // The handle gives an untyped pointer, so the button is converted to GXObject*, the type in
    // which objects are pushed, before the addresses are compared.
    EXPECT_EQ(tolua_tousertype(m_state, -1, nullptr), static_cast<GXObject*>(button));
    // Drops the three globals read above, as TearDown expects an empty stack.
    lua_settop(m_state, 0);
}

}  // namespace
