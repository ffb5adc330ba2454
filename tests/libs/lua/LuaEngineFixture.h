#ifndef TESTS_LIBS_LUA_LUAENGINEFIXTURE_H
#define TESTS_LIBS_LUA_LUAENGINEFIXTURE_H

#include "libs/lua/gx_support/GXLuaEngine.h"
#include "tests/gx/cocoa/CocoaTestSupport.h"

#include <gtest/gtest.h>
#include <lua.hpp>

namespace luatest {

// The default Lua engine set as the script engine for each test; at the
// end the stack must be empty and the manager deletes the engine.
class LuaEngineFixture : public gxtest::CocoaTest {
protected:
    void SetUp() override
    {
        gxtest::CocoaTest::SetUp();
        m_engine = gx::GXLuaEngine::defaultEngine();
        gx::GXScriptEngineManager::sharedManager()->setScriptEngine(m_engine);
        m_state = m_engine->getLuaStack()->getLuaState();
    }
    void TearDown() override
    {
        EXPECT_EQ(lua_gettop(m_state), 0) << "a call left values on the stack";
        gx::GXScriptEngineManager::sharedManager()->removeScriptEngine();
        gxtest::CocoaTest::TearDown();
    }

    gx::GXLuaEngine* m_engine = nullptr;
    lua_State* m_state = nullptr;
};

}  // namespace luatest

#endif
