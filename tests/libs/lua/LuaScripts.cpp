/*
 * Helpers that run Lua text on a test's state and turn a load or run error into a test failure.
 */
#include "tests/libs/lua/LuaScripts.h"

#include <gtest/gtest.h>

#include <string>

namespace luatest {

void run(lua_State* state, const char* code)
{
    ASSERT_EQ(luaL_dostring(state, code), 0) << lua_tostring(state, -1);
    lua_settop(state, 0);
}

int handlerFor(lua_State* state, const char* expression)
{
    std::string chunk = std::string("return ") + expression;
    if (luaL_dostring(state, chunk.c_str()) != 0 || !lua_isfunction(state, -1)) {
        ADD_FAILURE() << "no function from " << expression;
        lua_settop(state, 0);
        return 0;
    }
    // luaL_ref pops only the top value, the function; the settop after it drops any further
    // results.
    int handler = luaL_ref(state, LUA_REGISTRYINDEX);
    lua_settop(state, 0);
    return handler;
}

}  // namespace luatest
