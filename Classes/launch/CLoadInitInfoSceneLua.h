#ifndef CLASSES_LAUNCH_CLOADINITINFOSCENELUA_H
#define CLASSES_LAUNCH_CLOADINITINFOSCENELUA_H

struct lua_State;

// Registers the script class "CLoadInitInfoScene" with its method
// LoadRoundInfo() and the global function GetLoadScene(), which answers the
// running post-login loader or nil.
int tolua_CLoadInitInfoScene_open(lua_State* state);

#endif
