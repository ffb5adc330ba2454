#ifndef TESTS_LIBS_LUA_LUASCRIPTS_H
#define TESTS_LIBS_LUA_LUASCRIPTS_H

#include <lua.hpp>

namespace luatest {

// Runs the code, which must succeed, and leaves the stack empty.
void run(lua_State* state, const char* code);

// A registry reference to the function the expression gives, as the
// bindings make one; 0, with a failure, when it gives none. The stack is
// left empty.
int handlerFor(lua_State* state, const char* expression);

}  // namespace luatest

#endif
