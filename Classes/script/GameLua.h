#ifndef CLASSES_SCRIPT_GAMELUA_H
#define CLASSES_SCRIPT_GAMELUA_H

struct lua_State;

// Registers every binding of the game's classes, functions and constants
// in the state: the engine types they use first, then each family.
int tolua_Game_open(lua_State* L);

#endif
