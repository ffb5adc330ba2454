#ifndef CLASSES_SCRIPT_LUACONVERT_H
#define CLASSES_SCRIPT_LUACONVERT_H

// How the game's C++ types go in and out of scripts: their script names
// and kinds, and one Convert per type that checks, reads and pushes it.

#include "gx/cocoa/GXObject.h"
#include "gx/support/Singleton.h"
#include "libs/lua/gx_support/GXLuaStack.h"

#include <lua.hpp>
#include <tolua++.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

namespace script {

enum class Kind { Object, Value, Native };

// The script name and kind of a bound C++ type, given once per type with
// VELMORA_SCRIPT_TYPE.
template <typename T>
struct Type;

#define VELMORA_SCRIPT_TYPE(T, scriptName, typeKind)    \
    template <>                                         \
    struct script::Type<T> {                            \
        static constexpr const char* name = scriptName; \
        static constexpr Kind kind = typeKind;          \
    };
#define VELMORA_SCRIPT_OBJECT(T, scriptName) VELMORA_SCRIPT_TYPE(T, scriptName, script::Kind::Object)
#define VELMORA_SCRIPT_VALUE(T, scriptName) VELMORA_SCRIPT_TYPE(T, scriptName, script::Kind::Value)
#define VELMORA_SCRIPT_NATIVE(T, scriptName) VELMORA_SCRIPT_TYPE(T, scriptName, script::Kind::Native)

// Whether a native object behind a handle still exists. The game owns
// natives, and a handle can outlive its object (the player model is
// replaced at log-out): each use asks, and a gone object is an empty
// handle. Managers exist while they are the current instance; the other
// natives answer through a specialisation beside their binding.
template <typename T, typename = void>
struct Liveness {
    static bool live(const T*) { return true; }
};
template <typename T>
struct Liveness<T, std::enable_if_t<std::is_base_of_v<Singleton<T>, T>>> {
    static bool live(const T* object) { return object == Singleton<T>::s_instance; }
};

// Numbers truncated toward zero and wrapped into 32 bits; NaN and the
// infinities are 0.
uint32_t wrap32(lua_Number number);

// True when the value at `index` is a handle of type `type` or of a type
// derived from it, empty or not.
bool isHandle(lua_State* L, int index, const char* type);
// The object behind such a handle; null for anything else, nil and an
// empty handle included.
void* handleOf(lua_State* L, int index, const char* type);
// True when the value at `index` is the class table of `type`.
bool isClassTable(lua_State* L, int index, const char* type);

// Pushes a pointer: engine objects through the script engine's handle of
// the object, the others as a tolua++ handle; null as nil.
void pushObject(lua_State* L, gx::GXObject* object, const char* type);

// How one C++ type goes in and out of the script.
template <typename T, typename = void>
struct Convert;

template <typename T>
struct Convert<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static const char* expected() { return "number"; }
    static bool check(lua_State* L, int index) { return lua_type(L, index) == LUA_TNUMBER; }
    static T get(lua_State* L, int index) { return static_cast<T>(wrap32(lua_tonumber(L, index))); }
    static void push(lua_State* L, T value) { lua_pushnumber(L, static_cast<lua_Number>(value)); }
};

template <typename T>
struct Convert<T, std::enable_if_t<std::is_enum_v<T>>> {
    static const char* expected() { return "number"; }
    static bool check(lua_State* L, int index) { return lua_type(L, index) == LUA_TNUMBER; }
    static T get(lua_State* L, int index) { return static_cast<T>(static_cast<int>(wrap32(lua_tonumber(L, index)))); }
    static void push(lua_State* L, T value) { lua_pushnumber(L, static_cast<lua_Number>(value)); }
};

template <typename T>
struct Convert<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static const char* expected() { return "number"; }
    static bool check(lua_State* L, int index) { return lua_type(L, index) == LUA_TNUMBER; }
    static T get(lua_State* L, int index) { return static_cast<T>(lua_tonumber(L, index)); }
    static void push(lua_State* L, T value) { lua_pushnumber(L, static_cast<lua_Number>(value)); }
};

template <>
struct Convert<bool> {
    static const char* expected() { return "boolean"; }
    static bool check(lua_State* L, int index) { return lua_type(L, index) == LUA_TBOOLEAN; }
    static bool get(lua_State* L, int index) { return lua_toboolean(L, index) != 0; }
    static void push(lua_State* L, bool value) { lua_pushboolean(L, value); }
};

// Texts: a string or a number (as Lua converts it), never nil.
template <>
struct Convert<const char*> {
    static const char* expected() { return "string"; }
    static bool check(lua_State* L, int index) { return lua_isstring(L, index) != 0; }
    static const char* get(lua_State* L, int index) { return lua_tostring(L, index); }
    static void push(lua_State* L, const char* value)
    {
        if (value)
            lua_pushstring(L, value);
        else
            lua_pushnil(L);
    }
};

template <>
struct Convert<std::string> {
    static const char* expected() { return "string"; }
    static bool check(lua_State* L, int index) { return lua_isstring(L, index) != 0; }
    static std::string get(lua_State* L, int index)
    {
        size_t length = 0;
        const char* text = lua_tolstring(L, index, &length);
        return std::string(text, length);
    }
    static void push(lua_State* L, const std::string& value) { lua_pushlstring(L, value.data(), value.size()); }
};

// A pointer to a bound type: a live handle of that type. Nil and empty
// handles are refused: no operation is handed a null it did not ask for.
template <typename T>
struct Convert<T*, std::enable_if_t<!std::is_same_v<std::remove_cv_t<T>, char>>> {
    using Bare = std::remove_cv_t<T>;
    static const char* expected() { return Type<Bare>::name; }
    static bool check(lua_State* L, int index) { return get(L, index) != nullptr; }
    static T* get(lua_State* L, int index)
    {
        void* handle = handleOf(L, index, Type<Bare>::name);
        if constexpr (Type<Bare>::kind == Kind::Object) {
            return dynamic_cast<T*>(static_cast<gx::GXObject*>(handle));
        } else {
            T* object = static_cast<T*>(handle);
            return object && Liveness<Bare>::live(object) ? object : nullptr;
        }
    }
    static void push(lua_State* L, T* value)
    {
        if constexpr (Type<Bare>::kind == Kind::Object)
            pushObject(L, value, Type<Bare>::name);
        else if (value)
            tolua_pushusertype(L, const_cast<Bare*>(value), Type<Bare>::name);
        else
            lua_pushnil(L);
    }
};

// Records and natives by value or reference: the object behind the handle
// (a reference writes into the script's object); a record answered by
// value is a copy the script owns.
template <typename T>
struct Convert<T, std::enable_if_t<std::is_class_v<T> && Type<T>::kind != Kind::Object>> {
    static const char* expected() { return Type<T>::name; }
    static bool check(lua_State* L, int index) { return Convert<T*>::get(L, index) != nullptr; }
    static T& get(lua_State* L, int index) { return *Convert<T*>::get(L, index); }
    static void push(lua_State* L, const T& value)
    {
        static_assert(Type<T>::kind == Kind::Value, "only records are copied out to scripts");
        tolua_pushusertype(L, new T(value), Type<T>::name);
        tolua_register_gc(L, lua_gettop(L));
    }
};

// A list: a table from 1 (answered: of the script's own copies).
template <typename T>
struct Convert<std::vector<T>> {
    static const char* expected() { return "table"; }
    static bool check(lua_State* L, int index)
    {
        if (lua_type(L, index) != LUA_TTABLE)
            return false;
        const int count = static_cast<int>(lua_objlen(L, index));
        bool good = true;
        for (int i = 1; good && i <= count; ++i) {
            lua_rawgeti(L, index, i);
            good = Convert<T>::check(L, lua_gettop(L));
            lua_pop(L, 1);
        }
        return good;
    }
    static std::vector<T> get(lua_State* L, int index)
    {
        std::vector<T> values;
        const int count = static_cast<int>(lua_objlen(L, index));
        for (int i = 1; i <= count; ++i) {
            lua_rawgeti(L, index, i);
            values.push_back(Convert<T>::get(L, lua_gettop(L)));
            lua_pop(L, 1);
        }
        return values;
    }
    static void push(lua_State* L, const std::vector<T>& values)
    {
        lua_createtable(L, static_cast<int>(values.size()), 0);
        for (size_t i = 0; i < values.size(); ++i) {
            Convert<T>::push(L, values[i]);
            lua_rawseti(L, -2, static_cast<int>(i + 1));
        }
    }
};

// Nothing answered as nil.
template <typename T>
struct Convert<std::optional<T>> {
    static void push(lua_State* L, const std::optional<T>& value)
    {
        if (value)
            Convert<T>::push(L, *value);
        else
            lua_pushnil(L);
    }
};

template <typename T>
using ConvertOf = Convert<std::remove_cv_t<std::remove_reference_t<T>>>;

// Several values answered as several results.
template <typename... T>
struct Results {
    std::tuple<T...> values;
};

}  // namespace script

#endif
