/*
 * Lets Lua scripts find the running loader and ask it for the adventure progress. A script calls
 * GetLoadScene() and then LoadRoundInfo() on the result, which continues the loading chain.
 */
#include "Classes/launch/CLoadInitInfoSceneLua.h"

#include "Classes/launch/CLoadInitInfoScene.h"

#include <lua.hpp>
#include <tolua++.h>

namespace {

const char kType[] = "CLoadInitInfoScene";

int getLoadScene(lua_State* L)
{
    tolua_Error error;
    // Slot 1 must be empty, so a call that passes an argument raises a Lua error.
    if (!tolua_isnoobj(L, 1, &error)) {
        tolua_error(L, "#ferror in function 'GetLoadScene'.", &error);
        return 0;
    }
    tolua_pushusertype(L, GetLoadScene(), kType);
    return 1;
}

int loadRoundInfo(lua_State* L)
{
    tolua_Error error;
    if (!tolua_isusertype(L, 1, kType, 0, &error) || !tolua_isnoobj(L, 2, &error)) {
        tolua_error(L, "#ferror in function 'LoadRoundInfo'.", &error);
        return 0;
    }
    auto* loader = static_cast<CLoadInitInfoScene*>(tolua_tousertype(L, 1, nullptr));
    // Only the running loader: a handle kept from an earlier one is stale.
    if (!loader || loader != GetLoadScene()) {
        tolua_error(L, "invalid 'self' in function 'LoadRoundInfo'", nullptr);
        return 0;
    }
    // Reached only when self is the pointer GetLoadScene() gives now; the comparison reads nothing
    // through the old handle.
    loader->LoadRoundInfo();
    return 0;
}

}  // namespace

int tolua_CLoadInitInfoScene_open(lua_State* state)
{
    tolua_open(state);
    tolua_usertype(state, kType);
    tolua_module(state, nullptr, 0);
    tolua_beginmodule(state, nullptr);
    // The empty base name means no parent class, and the null collector means Lua never deletes a
    // loader.
    tolua_cclass(state, kType, kType, "", nullptr);
    tolua_beginmodule(state, kType);
    tolua_function(state, "LoadRoundInfo", loadRoundInfo);
    tolua_endmodule(state);
    tolua_function(state, "GetLoadScene", getLoadScene);
    tolua_endmodule(state);
    return 1;
}
