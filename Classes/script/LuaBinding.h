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

#include "Classes/script/LuaConvert.h"

#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>

namespace script {

// Raises the script error "error in function '<function>'." for the
// argument at `index`, which is not the `expected` type. Does not return.
int argumentError(lua_State* L, const char* function, int index, const char* expected);
// Raises "invalid 'self' in function '<function>'". Does not return.
int selfError(lua_State* L, const char* function);
// The name an operation was bound under (its closure's first upvalue).
const char* boundName(lua_State* L);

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
