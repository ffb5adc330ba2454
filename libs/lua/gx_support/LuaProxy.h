#ifndef LIBS_LUA_GX_SUPPORT_LUAPROXY_H
#define LIBS_LUA_GX_SUPPORT_LUAPROXY_H

struct lua_State;

// Registers the scripts' toolkit table "LuaProxy" in the state. Answers 0
// and leaves the stack as it was.
int luaopen_LuaProxy(lua_State* L);

#endif
