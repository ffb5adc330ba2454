/*
 * Backs the Convert templates: reduces script numbers to 32 bits and turns handles on the Lua
 * stack into C++ pointers after checking their type.
 */
#include "Classes/script/LuaConvert.h"

#include <cmath>

namespace script {

uint32_t wrap32(lua_Number number)
{
    if (!std::isfinite(number))
        return 0;
    // fmod keeps the sign, so -1 stays -1 and becomes 4294967295 below; casting a negative double
    // to unsigned would be undefined.
    double wrapped = std::fmod(std::trunc(number), 4294967296.0);
    if (wrapped < 0)
        wrapped += 4294967296.0;
    return static_cast<uint32_t>(wrapped);
}

bool isHandle(lua_State* L, int index, const char* type)
{
    if (lua_type(L, index) != LUA_TUSERDATA)
        return false;
    tolua_Error error;
    return tolua_isusertype(L, index, type, 0, &error) != 0;
}

void* handleOf(lua_State* L, int index, const char* type)
{
    return isHandle(L, index, type) ? *static_cast<void**>(lua_touserdata(L, index)) : nullptr;
}

bool isClassTable(lua_State* L, int index, const char* type)
{
    if (!type || lua_type(L, index) != LUA_TTABLE)
        return false;
    tolua_Error error;
    return tolua_isusertable(L, index, type, 0, &error) != 0;
}

void pushObject(lua_State* L, gx::GXObject* object, const char* type)
{
    gx::GXLuaStack::pushGXObject(L, object, type);
}

}  // namespace script
