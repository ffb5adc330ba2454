/*
 * Runs each family's registration on the same Lua state in a fixed order. A new family's call
 * belongs after those that register the base classes it names.
 */
#include "Classes/script/GameLua.h"

#include "Classes/script/EngineTypesLua.h"
#include "Classes/script/GameObjElementLua.h"
#include "Classes/script/MainMenuLua.h"
#include "Classes/script/NetworkLua.h"
#include "Classes/script/PlatformLua.h"
#include "Classes/script/PlayerModelLua.h"
#include "Classes/script/ScreenLua.h"
#include "Classes/script/StoreLua.h"

int tolua_Game_open(lua_State* L)
{
    // Bases before the classes derived from them.
    tolua_EngineTypes_open(L);
    tolua_Network_open(L);
    tolua_Store_open(L);
    tolua_PlayerModel_open(L);
    tolua_GameObjElement_open(L);
    tolua_Screen_open(L);
    tolua_MainMenu_open(L);
    tolua_Platform_open(L);
    return 0;
}
