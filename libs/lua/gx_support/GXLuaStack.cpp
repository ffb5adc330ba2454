#include "libs/lua/gx_support/GXLuaStack.h"

#include "gx/cocoa/GXObject.h"
#include "gx/platform/GXCommon.h"
#include "libs/lua/gx_support/LuaChunkLoader.h"
#include "libs/lua/gx_support/LuaModuleReader.h"

#include <lua.hpp>
#include <tolua++.h>

#include <algorithm>
#include <string>
#include <vector>

namespace gx {

namespace {

void openLibrary(lua_State* state, const char* name, lua_CFunction open)
{
    lua_pushcfunction(state, open);
    lua_pushstring(state, name);
    lua_call(state, 1, 0);
}

// Clears every field of the global table `name` but the kept ones.
void keepOnly(lua_State* state, const char* name, const std::vector<std::string>& kept)
{
    lua_getglobal(state, name);
    std::vector<std::string> dropped;
    lua_pushnil(state);
    while (lua_next(state, -2) != 0) {
        lua_pop(state, 1);
        if (lua_type(state, -1) == LUA_TSTRING) {
            const std::string key = lua_tostring(state, -1);
            if (std::find(kept.begin(), kept.end(), key) == kept.end())
                dropped.push_back(key);
        }
    }
    for (const std::string& key : dropped) {
        lua_pushnil(state);
        lua_setfield(state, -2, key.c_str());
    }
    lua_pop(state, 1);
}

// debugprint(text): a script's line for developers, written like print's
// only when the engine's debug lines are on (VELMORA_LOG=debug).
int debugPrint(lua_State* state)
{
    if (GXLogDebugEnabled())
        GXLuaLog(luaL_optstring(state, 1, ""));
    return 0;
}

// Scripts may arrive with a resource update: they get the language, the
// clock and our bindings, never the processes, files or native libraries
// of the player.
void openSandbox(lua_State* state)
{
    openLibrary(state, "", luaopen_base);  // also coroutine
    openLibrary(state, LUA_TABLIBNAME, luaopen_table);
    openLibrary(state, LUA_STRLIBNAME, luaopen_string);
    openLibrary(state, LUA_MATHLIBNAME, luaopen_math);
    openLibrary(state, LUA_OSLIBNAME, luaopen_os);
    openLibrary(state, LUA_LOADLIBNAME, luaopen_package);
    keepOnly(state, LUA_OSLIBNAME, {"time", "clock", "date", "difftime"});

    LuaChunkLoader::install(state);
    lua_register(state, "loadfile", &LuaModuleReader::loadFile);
    lua_register(state, "dofile", &LuaModuleReader::doFile);
    lua_register(state, "debugprint", &debugPrint);

    // Modules come only from the preloaded ones and the searchers the
    // engine adds, which read through the search paths.
    lua_getglobal(state, LUA_LOADLIBNAME);
    lua_pushnil(state);
    lua_setfield(state, -2, "loadlib");
    lua_pushstring(state, "");
    lua_setfield(state, -2, "cpath");
    lua_getfield(state, -1, "loaders");
    const int count = static_cast<int>(lua_objlen(state, -1));
    for (int i = count; i > 1; --i) {
        lua_pushnil(state);
        lua_rawseti(state, -2, i);
    }
    lua_pop(state, 2);
}

}  // namespace

GXLuaStack::GXLuaStack() : m_pState(luaL_newstate())
{
    openSandbox(m_pState);
    tolua_open(m_pState);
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
    LuaModuleReader::addFolder(m_pState, path);
}

void GXLuaStack::addLuaLoader(lua_CFunction loader)
{
    if (!loader)
        return;
    lua_getglobal(m_pState, LUA_LOADLIBNAME);
    lua_getfield(m_pState, -1, "loaders");
    if (!lua_istable(m_pState, -1)) {
        lua_pop(m_pState, 2);
        return;
    }
    // Second, after the preloaded modules: ahead of every searcher added before.
    const int count = static_cast<int>(lua_objlen(m_pState, -1));
    for (int i = count; i >= 2; --i) {
        lua_rawgeti(m_pState, -1, i);
        lua_rawseti(m_pState, -2, i + 1);
    }
    lua_pushcfunction(m_pState, loader);
    lua_rawseti(m_pState, -2, 2);
    lua_pop(m_pState, 2);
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

namespace {

// The userdata behind a script id when it still holds the object; left on
// the stack (nil otherwise).
bool pushHandle(lua_State* state, GXObject* object)
{
    lua_rawgeti(state, LUA_REGISTRYINDEX, object->m_nScriptID);
    return lua_isuserdata(state, -1) && *static_cast<void**>(lua_touserdata(state, -1)) == object;
}

// True when tolua++ knows `type` as derived from the type of the handle on
// top of the stack.
bool derivesFromHandleType(lua_State* state, const char* type)
{
    bool derived = false;
    if (!lua_getmetatable(state, -1)) {
        return false;
    }
    lua_rawget(state, LUA_REGISTRYINDEX);  // the handle type's name
    if (lua_isstring(state, -1)) {
        lua_pushstring(state, "tolua_super");
        lua_rawget(state, LUA_REGISTRYINDEX);
        luaL_getmetatable(state, type);
        lua_rawget(state, -2);  // the bases of `type`
        if (lua_istable(state, -1)) {
            lua_pushvalue(state, -3);
            lua_rawget(state, -2);
            derived = lua_toboolean(state, -1) != 0;
            lua_pop(state, 1);
        }
        lua_pop(state, 2);
    }
    lua_pop(state, 1);
    return derived;
}

}  // namespace

void GXLuaStack::pushGXObject(GXObject* object, const char* typeName)
{
    pushGXObject(m_pState, object, typeName);
}

void GXLuaStack::pushGXObject(lua_State* state, GXObject* object, const char* typeName)
{
    if (!object) {
        lua_pushnil(state);
        return;
    }
    const char* type = typeName ? typeName : "GXObject";
    if (object->m_nScriptID > 0) {
        if (pushHandle(state, object)) {
            // A handle first made for a base type takes the derived type asked for now.
            if (derivesFromHandleType(state, type)) {
                luaL_getmetatable(state, type);
                lua_setmetatable(state, -2);
            }
            return;
        }
        lua_pop(state, 1);
    }
    luaL_getmetatable(state, type);
    const bool registered = !lua_isnil(state, -1);
    lua_pop(state, 1);
    if (!registered) {
        tolua_usertype(state, type);
    }
    tolua_pushusertype(state, object, type);
    // The registry keeps the handle while the object lives, so it stays
    // the same value even when no script holds it for a while.
    lua_pushvalue(state, -1);
    object->m_nScriptID = luaL_ref(state, LUA_REGISTRYINDEX);
}

void GXLuaStack::removeScriptObject(GXObject* object)
{
    if (object->m_nScriptID <= 0) {
        return;
    }
    // An id from an earlier state names something else here: leave it.
    if (pushHandle(m_pState, object)) {
        emptyHandle(m_pState, -1);
        luaL_unref(m_pState, LUA_REGISTRYINDEX, object->m_nScriptID);
    }
    lua_pop(m_pState, 1);
    object->m_nScriptID = 0;
}

void GXLuaStack::emptyHandle(lua_State* state, int index)
{
    if (index < 0 && index > LUA_REGISTRYINDEX) {
        index = lua_gettop(state) + index + 1;
    }
    void** slot = static_cast<void**>(lua_touserdata(state, index));
    if (!slot || !*slot) {
        return;
    }
    void* object = *slot;
    *slot = nullptr;
    // tolua's table of handles: the type's own, else the common one.
    if (lua_getmetatable(state, index)) {
        lua_pushstring(state, "tolua_ubox");
        lua_rawget(state, -2);
    } else {
        lua_pushnil(state);
        lua_pushnil(state);
    }
    if (lua_isnil(state, -1)) {
        lua_pop(state, 1);
        lua_pushstring(state, "tolua_ubox");
        lua_rawget(state, LUA_REGISTRYINDEX);
    }
    if (lua_istable(state, -1)) {
        lua_pushlightuserdata(state, object);
        lua_pushnil(state);
        lua_rawset(state, -3);
    }
    lua_pop(state, 2);
    // And its table of the objects it collects.
    lua_pushstring(state, "tolua_gc");
    lua_rawget(state, LUA_REGISTRYINDEX);
    if (lua_istable(state, -1)) {
        lua_pushlightuserdata(state, object);
        lua_pushnil(state);
        lua_rawset(state, -3);
    }
    lua_pop(state, 1);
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

int GXLuaStack::reallocateScriptHandler(int handler)
{
    if (handler <= 0) {
        return 0;
    }
    lua_rawgeti(m_pState, LUA_REGISTRYINDEX, handler);
    if (!lua_isfunction(m_pState, -1)) {
        lua_pop(m_pState, 1);
        return 0;
    }
    return luaL_ref(m_pState, LUA_REGISTRYINDEX);
}

}  // namespace gx
