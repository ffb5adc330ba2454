// Generic events through the Lua engine: an event name and an optional object.
#include "libs/lua/gx_support/GXLuaEngine.h"

#include "gx/base_nodes/GXNode.h"
#include "gx/cocoa/GXAutoreleasePool.h"
#include "tests/gx/director/DirectorFixture.h"

#include <lua.hpp>
#include <tolua++.h>

#include <string>

namespace {

using namespace gx;

// Calls executeEvent directly with a handler number, an event name, an optional source and an
// optional class name, and checks what arrives in Lua. Handlers add to the Lua table heard, which
// heard() joins and empties.
class LuaEngineGenericEventTest : public gxtest::DirectorTest {
protected:
    void SetUp() override
    {
        gxtest::DirectorTest::SetUp();
        // A pool for this test alone: nodes from create() go into it and are let go when TearDown
        // pops it.
        GXPoolManager::sharedPoolManager()->push();
        m_engine = GXLuaEngine::defaultEngine();
        GXScriptEngineManager::sharedManager()->setScriptEngine(m_engine);
        m_state = m_engine->getLuaStack()->getLuaState();
        ASSERT_EQ(luaL_dostring(m_state, "heard = {}"), 0);
    }
    void TearDown() override
    {
        // The pool is popped before the engine is removed, so the nodes are let go while the Lua
        // state still exists.
        GXPoolManager::sharedPoolManager()->pop();
        EXPECT_EQ(lua_gettop(m_state), 0) << "a call left values on the stack";
        GXScriptEngineManager::sharedManager()->removeScriptEngine();
        gxtest::DirectorTest::TearDown();
    }
    // Running "return " plus the expression leaves the function on the stack; luaL_ref pops it and
    // gives back its key in the registry.
    int handlerFor(const char* expression)
    {
        const std::string chunk = std::string("return ") + expression;
        EXPECT_EQ(luaL_dostring(m_state, chunk.c_str()), 0);
        return luaL_ref(m_state, LUA_REGISTRYINDEX);
    }
    std::string heard()
    {
        EXPECT_EQ(luaL_dostring(m_state, "joined = table.concat(heard, '|'); heard = {}"), 0);
        lua_getglobal(m_state, "joined");
        std::string text = lua_tostring(m_state, -1);
        lua_settop(m_state, 0);
        return text;
    }

    GXLuaEngine* m_engine = nullptr;
    lua_State* m_state = nullptr;
};

// Keeps the source in the global last, so a test can compare it with the C++ pointer, and writes
// 'none' when it is nil.
const char* const kRecord =
    "function(name, source) table.insert(heard, \"'\" .. name .. \"' \" .. (source and tolua.type(source) or 'none'));"
    " last = source; return 3 end";

TEST_F(LuaEngineGenericEventTest, TheHandlerGetsTheNameAndTheSourceTypedByItsClass)
{
    const int handler = handlerFor(kRecord);
    GXNode* node = GXNode::create();
    EXPECT_EQ(m_engine->executeEvent(handler, "", node, nullptr), 3) << "the function's result";
    EXPECT_EQ(heard(), "'' GXObject") << "no class name: a GXObject";
    lua_getglobal(m_state, "last");
    EXPECT_EQ(tolua_tousertype(m_state, -1, nullptr), node);
    lua_settop(m_state, 0);

    // The typed call uses a new node, so it does not depend on the handle Lua already has for the
    // first one.
    GXNode* other = GXNode::create();
    m_engine->executeEvent(handler, "tap", other, "GXNode");
    EXPECT_EQ(heard(), "'tap' GXNode");
    m_engine->executeEvent(handler, "alone", nullptr, "GXNode");
    EXPECT_EQ(heard(), "'alone' none") << "no source, no second argument";
    EXPECT_EQ(m_engine->executeEvent(0, "never", node, nullptr), 0);
    EXPECT_EQ(heard(), "") << "no handler, nothing called";
}

}  // namespace
