#ifndef LIBS_LUA_GX_SUPPORT_GXLUASTACK_H
#define LIBS_LUA_GX_SUPPORT_GXLUASTACK_H

struct lua_State;
typedef int (*lua_CFunction)(lua_State*);

namespace gx {

class GXObject;

// The Lua state of the script engine and the calls made on it. Handlers are
// references into the state's registry (luaL_ref); 0 and below name nothing.
// Every call leaves the state's stack as it was before its arguments were
// pushed. Main thread only.
class GXLuaStack {
public:
    // A new state with tolua++ and, of the standard libraries, base,
    // coroutine, table, string, math, os's clock and dates and package with
    // no searcher but the preloaded modules; loadfile and dofile read only
    // through the search paths; no way of loading compiles anything but
    // text (see LuaChunkLoader), and string.dump is gone.
    GXLuaStack();
    ~GXLuaStack();
    GXLuaStack(const GXLuaStack&) = delete;
    GXLuaStack& operator=(const GXLuaStack&) = delete;

    lua_State* getLuaState() { return m_pState; }

    // Appends ";<path>/?.lua" to the module search path; the folder is
    // also one that loadfile, dofile and the engine's searcher read from.
    void addSearchPath(const char* path);
    // Puts the searcher into package.loaders second, after the preloaded
    // modules and ahead of the searchers added before it.
    void addLuaLoader(lua_CFunction loader);

    void pushInt(int value);
    void pushFloat(float value);
    void pushString(const char* value);
    // The object as a script object of the named type ("GXObject" when
    // null), registered on first use; null as nil. An object is the same
    // Lua value every time; once it is destroyed, that value is an empty
    // handle (see removeScriptObject).
    void pushGXObject(GXObject* object, const char* typeName);
    // The same on any state (the bindings push their results with it).
    static void pushGXObject(lua_State* state, GXObject* object, const char* typeName);
    // Empties the handle of an object that is being destroyed and forgets it.
    void removeScriptObject(GXObject* object);
    // Empties the tolua++ handle (a full userdata) at `index` of its object,
    // which tolua forgets: the handle holds null from then on, no collector
    // frees the object, and a new object at the same address gets a handle
    // of its own.
    static void emptyHandle(lua_State* state, int index);
    // Empties the stack.
    void clean();

    // Calls the function of the handler with the argumentCount values on top
    // of the stack and pops them. Answers the function's first result as an
    // int (a boolean as 1 or 0), 0 when it answers nothing else, fails or the
    // handler names no function.
    int executeFunctionByHandler(int handler, int argumentCount);
    // The same for the function just below the argumentCount values on top.
    int executeFunction(int argumentCount);
    // Frees the registry reference; 0 and below are ignored.
    void removeScriptHandler(int handler);
    // A new registry reference to the handler's function; 0 when it names none.
    int reallocateScriptHandler(int handler);

private:
    lua_State* m_pState;
};

}  // namespace gx

#endif
