#ifndef CLASSES_SCRIPT_GAMEOBJELEMENTLUA_H
#define CLASSES_SCRIPT_GAMEOBJELEMENTLUA_H

struct lua_State;

// Registers "CGameObjElement" for scripts: its seventeen static operations
// under their own names, called on the class table
// (CGameObjElement:GetNinjaIcon(0, "name")).
int tolua_GameObjElement_open(lua_State* L);

#endif
