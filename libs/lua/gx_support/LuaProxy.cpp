#include "libs/lua/gx_support/LuaProxy.h"

#include <lua.hpp>

int luaopen_LuaProxy(lua_State* L)
{
    // The toolkit's bindings are added to this table as the game's script
    // classes come to exist; an existing table is kept.
    lua_getglobal(L, "LuaProxy");
    const bool present = lua_istable(L, -1);
    lua_pop(L, 1);
    if (!present) {
        lua_newtable(L);
        lua_setglobal(L, "LuaProxy");
    }
    return 0;
}
