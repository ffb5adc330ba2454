#ifndef CLASSES_SCRIPT_LUABINDING_H
#define CLASSES_SCRIPT_LUABINDING_H

// The toolkit the game's script bindings are written with: one line binds a
// C++ operation, field or constant under its own name, and the templates
// below check every argument before the operation runs.
//
// Every bound operation checks its arguments and raises the script error of
// tolua++ naming itself ("error in function 'GetNinjaIcon'." and the
// argument at fault) when their type or count is wrong; a nil self, or the
// empty handle of an object that has gone, raises "invalid 'self' in
// function '<name>'". Numbers given for integers are truncated and wrapped
// into their width, so no number reaches C++ out of range.
//
// Kinds of bound types:
// - engine objects (derived from GXObject): pushed through the script
//   engine, one handle per object, emptied when the object is destroyed;
// - values (declared with VELMORA_SCRIPT_VALUE): records copied out to the
//   script, which owns its copies ("new" and "delete", or "new_local" and
//   the collector);
// - native objects (VELMORA_SCRIPT_NATIVE): owned by the game, reached
//   through their handles only.
//
// The error paths leave through lua_error, which unwinds with longjmp: no
// C++ object with a destructor is alive where an error is raised.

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
#include <utility>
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

// Raises the script error "error in function '<function>'." for the
// argument at `index`, which is not the `expected` type. Does not return.
int argumentError(lua_State* L, const char* function, int index, const char* expected);
// Raises "invalid 'self' in function '<function>'". Does not return.
int selfError(lua_State* L, const char* function);
// The name an operation was bound under (its closure's first upvalue).
const char* boundName(lua_State* L);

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

namespace detail {

// The parts of a bound callable: the self it runs on (void for none), its
// result and its arguments.
template <typename F>
struct Signature;
template <typename C, typename R, typename... A>
struct Signature<R (C::*)(A...)> {
    using Self = C;
    using Result = R;
    using Arguments = std::tuple<A...>;
};
template <typename C, typename R, typename... A>
struct Signature<R (C::*)(A...) const> {
    using Self = const C;
    using Result = R;
    using Arguments = std::tuple<A...>;
};
template <typename R, typename... A>
struct Signature<R (*)(A...)> {
    using Self = void;
    using Result = R;
    using Arguments = std::tuple<A...>;
};

// The index of the first argument that does not convert, or of the first
// value after them; 0 when the arguments fit. `expected` names what that
// index should hold.
template <typename... A>
int firstBadArgument(lua_State* L, int first, std::tuple<A...>*, const char** expected)
{
    struct Rule {
        bool (*check)(lua_State*, int);
        const char* (*expected)();
    };
    const Rule rules[] = {{&ConvertOf<A>::check, &ConvertOf<A>::expected}..., {nullptr, nullptr}};
    int index = first;
    for (const Rule& rule : rules) {
        if (!rule.check)
            break;
        if (!rule.check(L, index)) {
            *expected = rule.expected();
            return index;
        }
        ++index;
    }
    *expected = "[no object]";
    return lua_isnone(L, index) ? 0 : index;
}

// Raises the error naming the argument at fault, if any.
template <typename Arguments>
void checkArguments(lua_State* L, int first)
{
    const char* expected = "";
    if (const int bad = firstBadArgument(L, first, static_cast<Arguments*>(nullptr), &expected))
        argumentError(L, boundName(L), bad, expected);
}

template <typename Arguments>
bool argumentsFit(lua_State* L, int first)
{
    const char* expected = "";
    return firstBadArgument(L, first, static_cast<Arguments*>(nullptr), &expected) == 0;
}

template <typename R>
struct IsResults : std::false_type {};
template <typename... T>
struct IsResults<Results<T...>> : std::true_type {};

template <typename... T, size_t... I>
int pushResults(lua_State* L, const Results<T...>& results, std::index_sequence<I...>)
{
    (ConvertOf<T>::push(L, std::get<I>(results.values)), ...);
    return static_cast<int>(sizeof...(T));
}

// Runs the callable on the converted arguments and pushes its result.
template <auto F, typename Self, typename R, typename... A, size_t... I>
int run(lua_State* L, Self* self, int first, std::tuple<A...>*, std::index_sequence<I...>)
{
    auto call = [&]() -> R {
        if constexpr (std::is_member_function_pointer_v<decltype(F)>)
            return (self->*F)(ConvertOf<A>::get(L, first + static_cast<int>(I))...);
        else if constexpr (std::is_void_v<Self>)
            return F(ConvertOf<A>::get(L, first + static_cast<int>(I))...);
        else
            return F(self, ConvertOf<A>::get(L, first + static_cast<int>(I))...);
    };
    if constexpr (std::is_void_v<R>) {
        call();
        return 0;
    } else if constexpr (IsResults<R>::value) {
        return pushResults(L, call(), std::make_index_sequence<std::tuple_size_v<decltype(R::values)>>{});
    } else {
        ConvertOf<R>::push(L, call());
        return 1;
    }
}

// A free function bound as a method takes its self as first argument.
template <typename F>
struct MethodParts {
    using Self = typename Signature<F>::Self;
    using Arguments = typename Signature<F>::Arguments;
};
template <typename R, typename S, typename... A>
struct MethodParts<R (*)(S*, A...)> {
    using Self = S;
    using Arguments = std::tuple<A...>;
};

template <typename T>
T* selfOf(lua_State* L)
{
    using Bare = std::remove_cv_t<T>;
    if (!lua_isnil(L, 1) && !isHandle(L, 1, Type<Bare>::name))
        argumentError(L, boundName(L), 1, Type<Bare>::name);
    return ConvertOf<Bare*>::get(L, 1);
}

}  // namespace detail

// An operation on the object of the handle given first (obj:name(...)):
// a member function, or a free function taking that object first.
template <auto F>
int method(lua_State* L)
{
    using Parts = detail::MethodParts<decltype(F)>;
    using Self = typename Parts::Self;
    using Arguments = typename Parts::Arguments;
    Self* self = detail::selfOf<Self>(L);
    if (!self)
        return selfError(L, boundName(L));
    detail::checkArguments<Arguments>(L, 2);
    return detail::run<F, Self, typename detail::Signature<decltype(F)>::Result>(
        L, self, 2, static_cast<Arguments*>(nullptr), std::make_index_sequence<std::tuple_size_v<Arguments>>{});
}

// Two forms of one operation on an object: the first when the arguments
// fit it, else the second (whose error names the operation).
template <auto F, auto G>
int methodEither(lua_State* L)
{
    using Arguments = typename detail::MethodParts<decltype(F)>::Arguments;
    return detail::argumentsFit<Arguments>(L, 2) ? method<F>(L) : method<G>(L);
}

// A static function called on its class table (Class:name(...)); the
// table's name is the closure's second upvalue.
template <auto F>
int classFunction(lua_State* L)
{
    using Arguments = typename detail::Signature<decltype(F)>::Arguments;
    if (!isClassTable(L, 1, lua_tostring(L, lua_upvalueindex(2))))
        return argumentError(L, boundName(L), 1, lua_tostring(L, lua_upvalueindex(2)));
    detail::checkArguments<Arguments>(L, 2);
    return detail::run<F, void, typename detail::Signature<decltype(F)>::Result>(
        L, nullptr, 2, static_cast<Arguments*>(nullptr), std::make_index_sequence<std::tuple_size_v<Arguments>>{});
}

// A global function (name(...)).
template <auto F>
int globalFunction(lua_State* L)
{
    using Arguments = typename detail::Signature<decltype(F)>::Arguments;
    detail::checkArguments<Arguments>(L, 1);
    return detail::run<F, void, typename detail::Signature<decltype(F)>::Result>(
        L, nullptr, 1, static_cast<Arguments*>(nullptr), std::make_index_sequence<std::tuple_size_v<Arguments>>{});
}

namespace detail {

template <typename M>
struct Member;
template <typename C, typename V>
struct Member<V C::*> {
    using Owner = C;
    using Value = V;
};

template <auto M>
int getField(lua_State* L)
{
    using Owner = typename Member<decltype(M)>::Owner;
    Owner* self = Convert<Owner*>::get(L, 1);
    if (!self)
        return luaL_error(L, "invalid 'self' in accessing variable '%s'", boundName(L));
    ConvertOf<typename Member<decltype(M)>::Value>::push(L, self->*M);
    return 1;
}

template <auto M>
int setField(lua_State* L)
{
    using Owner = typename Member<decltype(M)>::Owner;
    using Value = ConvertOf<typename Member<decltype(M)>::Value>;
    Owner* self = Convert<Owner*>::get(L, 1);
    if (!self)
        return luaL_error(L, "invalid 'self' in accessing variable '%s'", boundName(L));
    if (!Value::check(L, 2))
        return luaL_error(L, "invalid type in variable assignment of '%s': '%s' expected", boundName(L),
                          Value::expected());
    self->*M = Value::get(L, 2);
    return 0;
}

template <typename T>
int collect(lua_State* L)
{
    delete static_cast<T*>(tolua_tousertype(L, 1, nullptr));
    return 0;
}

int noCollect(lua_State* L);

template <typename T, typename... A>
T* construct(A... arguments)
{
    return new T{arguments...};
}

template <typename T, typename... A>
int newValue(lua_State* L, bool collected)
{
    if (!isClassTable(L, 1, Type<T>::name))
        return argumentError(L, boundName(L), 1, Type<T>::name);
    checkArguments<std::tuple<A...>>(L, 2);
    run<&construct<T, A...>, void, T*>(L, nullptr, 2, static_cast<std::tuple<A...>*>(nullptr),
                                       std::index_sequence_for<A...>{});
    if (collected)
        tolua_register_gc(L, lua_gettop(L));
    return 1;
}

template <typename T, typename... A>
int newOwned(lua_State* L)
{
    return newValue<T, A...>(L, false);
}

template <typename T, typename... A>
int newLocal(lua_State* L)
{
    return newValue<T, A...>(L, true);
}

template <typename T>
int deleteValue(lua_State* L)
{
    T* object = static_cast<T*>(handleOf(L, 1, Type<T>::name));
    if (!object)
        return lua_isnil(L, 1) || isHandle(L, 1, Type<T>::name) ? selfError(L, boundName(L))
                                                                : argumentError(L, boundName(L), 1, Type<T>::name);
    // The handle is emptied first: a second delete, or the collector of a
    // local object, finds nothing to free.
    gx::GXLuaStack::emptyHandle(L, 1);
    delete object;
    return 0;
}

}  // namespace detail

// The manager of that type, null before it is made.
template <typename T>
T* instance()
{
    return Singleton<T>::s_instance;
}

// Binds the members of one class inside its module (between the class's
// tolua_beginmodule and tolua_endmodule, which it calls).
class ClassBinder {
public:
    ClassBinder(lua_State* L, const char* name);
    ~ClassBinder();
    ClassBinder(const ClassBinder&) = delete;
    ClassBinder& operator=(const ClassBinder&) = delete;

    template <auto F>
    ClassBinder& method(const char* name)
    {
        return add(name, &script::method<F>);
    }
    template <auto F, auto G>
    ClassBinder& method(const char* name)
    {
        return add(name, &script::methodEither<F, G>);
    }
    template <auto F>
    ClassBinder& function(const char* name)
    {
        return add(name, &script::classFunction<F>);
    }
    template <auto M>
    ClassBinder& field(const char* name)
    {
        return variable(name, &detail::getField<M>, &detail::setField<M>);
    }
    // "new" (the script deletes it), "new_local" and Class(...) (collected)
    // and "delete", constructing with arguments of types A.
    template <typename T, typename... A>
    ClassBinder& constructors()
    {
        add("new", &detail::newOwned<T, A...>);
        add("new_local", &detail::newLocal<T, A...>);
        add(".call", &detail::newLocal<T, A...>, "new_local");
        return add("delete", &detail::deleteValue<T>);
    }
    // Errors name the operation `errorName` (its key when null).
    ClassBinder& add(const char* key, lua_CFunction function, const char* errorName = nullptr);
    ClassBinder& constant(const char* name, lua_Number value);

private:
    ClassBinder& variable(const char* name, lua_CFunction get, lua_CFunction set);

    lua_State* m_state;
    const char* m_name;
};

// Opens the global module for a family of bindings and closes it again.
class Module {
public:
    explicit Module(lua_State* L);
    ~Module();
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;

    // Declares the class (with its base, "" for none) and opens its members.
    template <typename T>
    ClassBinder cls(const char* base = "")
    {
        lua_CFunction collector = &detail::noCollect;
        if constexpr (Type<T>::kind == Kind::Value)
            collector = &detail::collect<T>;
        declare(Type<T>::name, base, collector);
        return ClassBinder(m_state, Type<T>::name);
    }
    Module& global(const char* name, lua_CFunction function);
    Module& constant(const char* name, lua_Number value);

private:
    void declare(const char* name, const char* base, lua_CFunction collector);

    lua_State* m_state;
};

}  // namespace script

#endif
