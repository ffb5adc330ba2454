#ifndef LIBS_LUA_GX_SUPPORT_GXLUAENGINE_H
#define LIBS_LUA_GX_SUPPORT_GXLUAENGINE_H

#include "gx/script_support/GXScriptSupport.h"
#include "libs/lua/gx_support/GXLuaStack.h"

namespace gx {

// The Lua script engine. Each event it handles pushes its arguments on the
// stack and calls the handler's function through it.
class GXLuaEngine : public GXScriptEngineProtocol {
public:
    // The one engine, made with its stack on first use. Installing it hands
    // it to GXScriptEngineManager, which deletes it; the next call then makes
    // a new one.
    static GXLuaEngine* defaultEngine();
    ~GXLuaEngine() override;

    GXLuaStack* getLuaStack() { return &m_stack; }
    // Appends ";<path>/?.lua" to the module search path.
    void addSearchPath(const char* path);
    // Puts a searcher into package.loaders ahead of those added before it.
    // The engine starts with one that reads modules through the search paths.
    void addLuaLoader(lua_CFunction loader);

    // Runs the script file at `path` (relative, e.g. "script/x.lua"): the
    // copy under the writable folder's "velmora/" when there is one, else
    // the first hit of the search paths. Answers 0 once it ran (a script
    // error is logged), 1 when neither can be read or it is precompiled,
    // and nothing ran.
    int executeScriptFile(const char* path) override;
    // Calls the global function without arguments and answers its result;
    // a missing one does nothing and answers 0.
    int executeGlobalFunction(const char* name) override;

    // Pushes the global of that name; true when it is a function. The caller
    // then pushes the arguments and calls endCallFunction.
    bool startCallFunction(const char* name);
    // Calls the pushed function with the argumentCount values pushed after
    // it and empties the stack. Answers the function's result; when the
    // global was no function, nothing runs and 0 is answered.
    int endCallFunction(int argumentCount);

    gxScriptType getScriptType() override { return kScriptTypeLua; }
    // Empties the object's script handle and drops it from tolua's table.
    void removeScriptObjectByGXObject(GXObject* object) override;
    void removeScriptHandler(int handler) override;
    int reallocateScriptHandler(int handler) override;
    // Calls the node's script handler with the event's name.
    int executeNodeEvent(GXNode* node, int event) override;
    int executeNotificationEvent(GXNotificationCenter* center, const char* name) override;
    int executeSchedule(int handler, float dt, GXNode* node = nullptr) override;
    // The layer's touch handler with the event name and the GL location.
    int executeLayerTouchEvent(GXLayer* layer, int eventType, GXTouch* touch) override;
    // The layer's touch handler with the event name and a table of x, y, id
    // for each touch.
    int executeLayerTouchesEvent(GXLayer* layer, int eventType, GXSet* touches) override;
    // The layer's keypad handler with "backClicked" or "menuClicked".
    int executeLayerKeypadEvent(GXLayer* layer, int eventType) override;
    // The layer's accelerometer handler with x, y, z and the timestamp.
    int executeAccelerometerEvent(GXLayer* layer, GXAcceleration* acceleration) override;
    // The item's tap handler with its tag and the item as a "GXMenuItem".
    int executeMenuItemEvent(GXMenuItem* item) override;
    // The action's handler with its target as a "GXNode", or with nothing.
    int executeCallFuncActionEvent(GXCallFunc* action, GXObject* target) override;
    // The handler with the event name and, when there is one, the object,
    // typed by the class name ("GXObject" when none is given).
    int executeEvent(int handler, const char* eventName, GXObject* object, const char* typeName) override;

private:
    GXLuaEngine();

    GXLuaStack m_stack;
};

}  // namespace gx

#endif
