#ifndef CLASSES_UTILS_CSUMTESTLUA_H
#define CLASSES_UTILS_CSUMTESTLUA_H

struct lua_State;

// Registers the script class "CSumTest": CSumTest:new(a, b) (the script
// deletes it), CSumTest:new_local(a, b) and CSumTest(a, b) (collected with
// its handle), obj:delete() and obj:sum(). Numbers become 32-bit integers,
// wrapping around.
int tolua_CSumTest_open(lua_State* state);

#endif
