/*
 * Holds the untemplated half of the binding toolkit: raising script errors and writing entries
 * into Lua tables. A Module opens the global table, declares a class and hands out a ClassBinder,
 * which keeps that class's table on top of the stack until it is destroyed. The two must therefore
 * close in reverse order, and every call between them must leave the stack as it found it.
 */
#include "Classes/script/LuaBinding.h"

#include <cstdio>

namespace script {

namespace {

// tolua++'s own wording: "#f" formats the argument at fault after the text.
int raise(lua_State* L, const char* function, int index, const char* expected)
{
    char message[192];
    std::snprintf(message, sizeof message, "#ferror in function '%s'.", function ? function : "?");
    tolua_Error error;
    error.index = index;
    error.array = 0;
    error.type = expected;
    tolua_error(L, message, &error);
    return 0;
}

}  // namespace

int argumentError(lua_State* L, const char* function, int index, const char* expected)
{
    return raise(L, function, index, expected);
}

int selfError(lua_State* L, const char* function)
{
    return luaL_error(L, "invalid 'self' in function '%s'", function ? function : "?");
}

// Works only inside closures made by add, variable or global, which store the name as upvalue 1.
const char* boundName(lua_State* L)
{
    return lua_tostring(L, lua_upvalueindex(1));
}

namespace detail {

// Collector for handles whose objects the script does not own: collecting the handle must leave
// the object alive.
int noCollect(lua_State*)
{
    return 0;
}

}  // namespace detail

ClassBinder::ClassBinder(lua_State* L, const char* name) : m_state(L), m_name(name)
{
    tolua_beginmodule(m_state, m_name);
}

ClassBinder::~ClassBinder()
{
    tolua_endmodule(m_state);
}

ClassBinder& ClassBinder::add(const char* key, lua_CFunction function, const char* errorName)
{
    // As tolua_function, with the name and the class kept for the errors.
    lua_pushstring(m_state, key);
    // Upvalue 1 is the name used in errors and upvalue 2 the class name that classFunction checks.
    // The ".call" entry passes "new_local", so its errors show a name scripts know.
    lua_pushstring(m_state, errorName ? errorName : key);
    lua_pushstring(m_state, m_name);
    lua_pushcclosure(m_state, function, 2);
    lua_rawset(m_state, -3);
    return *this;
}

ClassBinder& ClassBinder::constant(const char* name, lua_Number value)
{
    tolua_constant(m_state, name, value);
    return *this;
}

ClassBinder& ClassBinder::variable(const char* name, lua_CFunction get, lua_CFunction set)
{
    // tolua_variable's tables, with closures that know the field's name.
    tolua_variable(m_state, name, get, set);
    // The tables exist by now because tolua_variable created them. Its accessors are overwritten,
    // since getField and setField read the field's name from an upvalue.
    const char* tables[] = {".get", ".set"};
    const lua_CFunction functions[] = {get, set};
    for (int i = 0; i < 2; ++i) {
        lua_pushstring(m_state, tables[i]);
        lua_rawget(m_state, -2);
        lua_pushstring(m_state, name);
        // Pushed twice: the first copy is the table key, the second becomes the closure's upvalue.
        lua_pushstring(m_state, name);
        lua_pushcclosure(m_state, functions[i], 1);
        lua_rawset(m_state, -3);
        lua_pop(m_state, 1);
    }
    return *this;
}

Module::Module(lua_State* L) : m_state(L)
{
    tolua_open(m_state);
    tolua_module(m_state, nullptr, 0);
    // A null name opens the globals table, which stays on the stack for global and constant until
    // the destructor pops it.
    tolua_beginmodule(m_state, nullptr);
}

Module::~Module()
{
    tolua_endmodule(m_state);
}

Module& Module::global(const char* name, lua_CFunction function)
{
    lua_pushstring(m_state, name);
    lua_pushstring(m_state, name);
    lua_pushcclosure(m_state, function, 1);
    lua_rawset(m_state, -3);
    return *this;
}

Module& Module::constant(const char* name, lua_Number value)
{
    tolua_constant(m_state, name, value);
    return *this;
}

void Module::declare(const char* name, const char* base, lua_CFunction collector)
{
    // Both type names are registered before tolua_cclass links the class to its base.
    tolua_usertype(m_state, name);
    if (base && *base)
        tolua_usertype(m_state, base);
    tolua_cclass(m_state, name, name, base ? base : "", collector);
}

}  // namespace script
