/*
 * Runs Lua chunks for the tests against the default engine with the game's bindings open, and
 * turns results and errors alike into text. The checks for absent names and for expected errors
 * all go through run and judge by that text. One Lua stack is shared throughout: run puts it back
 * as it found it, and the destructor expects it empty.
 */
#include "tests/Classes/script/ScriptHost.h"

#include "Classes/script/GameLua.h"
#include "gx/script_support/GXScriptSupport.h"
#include "libs/lua/gx_support/GXLuaEngine.h"

#include <lua.hpp>
#include <tolua++.h>

namespace scripttest {

ScriptHost::ScriptHost()
{
    gx::GXLuaEngine* engine = gx::GXLuaEngine::defaultEngine();
    gx::GXScriptEngineManager::sharedManager()->setScriptEngine(engine);
    m_state = engine->getLuaStack()->getLuaState();
    tolua_Game_open(m_state);
}

ScriptHost::~ScriptHost()
{
    // Checked before the engine is removed, because the state was borrowed from it.
    EXPECT_EQ(lua_gettop(m_state), 0);
    gx::GXScriptEngineManager::sharedManager()->removeScriptEngine();
}

std::string ScriptHost::run(const std::string& chunk)
{
    const int top = lua_gettop(m_state);
    std::string result;
    if (luaL_dostring(m_state, chunk.c_str()) != 0) {
        result = std::string("error: ") + lua_tostring(m_state, -1);
    } else if (lua_gettop(m_state) == top) {
        result = "nil";
    } else {
        lua_getglobal(m_state, "tostring");
        // The first result sits just above the old top: for "return 1, 2" on an empty stack that
        // is index 1, so "1" is reported.
        lua_pushvalue(m_state, top + 1);
        lua_call(m_state, 1, 1);
        size_t length = 0;
        const char* text = lua_tolstring(m_state, -1, &length);
        result.assign(text, length);
    }
    lua_settop(m_state, top);
    return result;
}

// A pointer to a class derived from GXObject picks this overload over the void one, as C++ prefers
// the conversion to a base.
void ScriptHost::setGlobal(const char* name, gx::GXObject* object, const char* type)
{
    gx::GXLuaStack::pushGXObject(m_state, object, type);
    lua_setglobal(m_state, name);
}

void ScriptHost::setGlobal(const char* name, void* native, const char* type)
{
    tolua_pushusertype(m_state, native, type);
    lua_setglobal(m_state, name);
}

std::vector<std::string> ScriptHost::missing(const char* table, const std::vector<std::string>& names)
{
    std::vector<std::string> absent;
    for (const std::string& name : names) {
        // If the table itself is absent the chunk fails, and its error text is not "true", so the
        // name still counts as missing.
        if (run(std::string("return ") + table + "." + name + " ~= nil") != "true")
            absent.push_back(name);
    }
    return absent;
}

testing::AssertionResult FailsNaming(ScriptHost& host, const std::string& chunk, const std::string& function)
{
    const std::string result = host.run(chunk);
    const std::string wanted = "error in function '" + function + "'.";
    // The prefix must stand at the very start, so a chunk that merely returns the wanted text does
    // not pass.
    if (result.rfind("error: ", 0) == 0 && result.find(wanted) != std::string::npos)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << chunk << " gave \"" << result << "\", not \"" << wanted << "\"";
}

testing::AssertionResult RefusesSelf(ScriptHost& host, const std::string& chunk, const std::string& function)
{
    const std::string result = host.run(chunk);
    const std::string wanted = "invalid 'self' in function '" + function + "'";
    if (result.rfind("error: ", 0) == 0 && result.find(wanted) != std::string::npos)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << chunk << " gave \"" << result << "\", not \"" << wanted << "\"";
}

}  // namespace scripttest
