#include "libs/lua/gx_support/GXLuaStack.h"

#include "gx/platform/GXCommon.h"

#include <lua.hpp>

#include <string>

namespace gx {

GXLuaStack::GXLuaStack() : m_pState(luaL_newstate())
{
    luaL_openlibs(m_pState);
}

GXLuaStack::~GXLuaStack()
{
    lua_close(m_pState);
}

void GXLuaStack::addSearchPath(const char* path)
{
    if (!path) {
        return;
    }
    lua_getglobal(m_pState, "package");
    lua_getfield(m_pState, -1, "path");
    const char* old = lua_tostring(m_pState, -1);
    std::string searchPath = std::string(old ? old : "") + ";" + path + "/?.lua";
    lua_pop(m_pState, 1);
    lua_pushstring(m_pState, searchPath.c_str());
    lua_setfield(m_pState, -2, "path");
    lua_pop(m_pState, 1);
}

void GXLuaStack::pushInt(int value)
{
    lua_pushinteger(m_pState, value);
}

void GXLuaStack::pushFloat(float value)
{
    lua_pushnumber(m_pState, value);
}

void GXLuaStack::pushString(const char* value)
{
    lua_pushstring(m_pState, value);
}

void GXLuaStack::clean()
{
    lua_settop(m_pState, 0);
}

int GXLuaStack::executeFunctionByHandler(int handler, int argumentCount)
{
    if (handler <= 0) {
        lua_pop(m_pState, argumentCount);
        return 0;
    }
    lua_rawgeti(m_pState, LUA_REGISTRYINDEX, handler);
    lua_insert(m_pState, -(argumentCount + 1));
    return executeFunction(argumentCount);
}

int GXLuaStack::executeFunction(int argumentCount)
{
    int functionIndex = -(argumentCount + 1);
    if (!lua_isfunction(m_pState, functionIndex)) {
        GXLog("[LUA ERROR] the value called is a %s, not a function", luaL_typename(m_pState, functionIndex));
        lua_pop(m_pState, argumentCount + 1);
        return 0;
    }
    if (lua_pcall(m_pState, argumentCount, 1, 0) != 0) {
        const char* message = lua_tostring(m_pState, -1);
        GXLog("[LUA ERROR] %s", message ? message : "(error object is not a string)");
        lua_pop(m_pState, 1);
        return 0;
    }
    int result = 0;
    if (lua_isnumber(m_pState, -1)) {
        result = static_cast<int>(lua_tointeger(m_pState, -1));
    } else if (lua_isboolean(m_pState, -1)) {
        result = lua_toboolean(m_pState, -1);
    }
    lua_pop(m_pState, 1);
    return result;
}

void GXLuaStack::removeScriptHandler(int handler)
{
    if (handler > 0) {
        luaL_unref(m_pState, LUA_REGISTRYINDEX, handler);
    }
}

}  // namespace gx
