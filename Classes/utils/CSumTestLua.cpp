/*
 * Binds CSumTest to Lua through tolua++. Each bound function first checks its stack arguments,
 * then works on the object behind the handle at index 1 or pushes a new one. Who frees an object
 * depends on the constructor used: only newLocal registers its handle with the collector.
 */
#include "Classes/utils/CSumTestLua.h"

#include "Classes/script/LuaConvert.h"
#include "Classes/utils/CSumTest.h"
#include "libs/lua/gx_support/GXLuaStack.h"

#include <lua.hpp>
#include <tolua++.h>

namespace {

// Registration, pushes and type checks must all use this same name.
const char kType[] = "CSumTest";

int toInt32(lua_Number number)
{
    return static_cast<int>(script::wrap32(number));
}

// The constructor's arguments after the class table; raises the script
// error naming the function when they are not two numbers.
bool constructorArguments(lua_State* L, const char* function, int* a, int* b)
{
    tolua_Error error;
    if (!tolua_isusertable(L, 1, kType, 0, &error) || !tolua_isnumber(L, 2, 0, &error) ||
        !tolua_isnumber(L, 3, 0, &error) || !tolua_isnoobj(L, 4, &error)) {
        // tolua_error raises a Lua error and does not come back, so the return only completes the
        // function for the compiler.
        tolua_error(L, function, &error);
        return false;
    }
    *a = toInt32(tolua_tonumber(L, 2, 0));
    *b = toInt32(tolua_tonumber(L, 3, 0));
    return true;
}

// The object behind `self`; raises the script error when it is none.
CSumTest* self(lua_State* L, const char* function, const char* invalid)
{
    tolua_Error error;
    if (!tolua_isusertype(L, 1, kType, 0, &error) || !tolua_isnoobj(L, 2, &error)) {
        tolua_error(L, function, &error);
        return nullptr;
    }
    CSumTest* object = static_cast<CSumTest*>(tolua_tousertype(L, 1, nullptr));
    // The type check can pass on a handle already emptied by delete; its null pointer is caught
    // here.
    if (!object)
        tolua_error(L, invalid, nullptr);
    return object;
}

// Deleting null does nothing, so a handle emptied by deleteObject passes through harmlessly.
int collect(lua_State* L)
{
    delete static_cast<CSumTest*>(tolua_tousertype(L, 1, nullptr));
    return 0;
}

int newObject(lua_State* L)
{
    int a = 0, b = 0;
    if (!constructorArguments(L, "#ferror in function 'new'.", &a, &b))
        return 0;
    tolua_pushusertype(L, new CSumTest(a, b), kType);
    return 1;
}

int newLocal(lua_State* L)
{
    int a = 0, b = 0;
    if (!constructorArguments(L, "#ferror in function 'new_local'.", &a, &b))
        return 0;
    tolua_pushusertype(L, new CSumTest(a, b), kType);
    // The handle just pushed is on top of the stack, which is the index registered.
    tolua_register_gc(L, lua_gettop(L));
    return 1;
}

int deleteObject(lua_State* L)
{
    CSumTest* object = self(L, "#ferror in function 'delete'.", "invalid 'self' in function 'delete'");
    if (!object)
        return 0;
    // The handle is emptied first: a second delete, or the collector of a
    // local object, finds nothing to free.
    gx::GXLuaStack::emptyHandle(L, 1);
    delete object;
    return 0;
}

int sum(lua_State* L)
{
    CSumTest* object = self(L, "#ferror in function 'sum'.", "invalid 'self' in function 'sum'");
    if (!object)
        return 0;
    tolua_pushnumber(L, static_cast<lua_Number>(object->sum()));
    return 1;
}

}  // namespace

int tolua_CSumTest_open(lua_State* state)
{
    tolua_open(state);
    tolua_usertype(state, kType);
    // A null name stands for the global table, so the class becomes a global.
    tolua_module(state, nullptr, 0);
    tolua_beginmodule(state, nullptr);
    tolua_cclass(state, kType, kType, "", collect);
    tolua_beginmodule(state, kType);
    tolua_function(state, "new", newObject);
    tolua_function(state, "new_local", newLocal);
    // The ".call" entry is what makes CSumTest(a, b) work.
    tolua_function(state, ".call", newLocal);
    tolua_function(state, "delete", deleteObject);
    tolua_function(state, "sum", sum);
    // One end for each beginmodule: first the class, then the global table.
    tolua_endmodule(state);
    tolua_endmodule(state);
    return 1;
}
