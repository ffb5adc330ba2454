#ifndef GX_SCRIPT_SUPPORT_GXSCRIPTSUPPORT_H
#define GX_SCRIPT_SUPPORT_GXSCRIPTSUPPORT_H

#include "gx/cocoa/GXObject.h"

namespace gx {

class GXAcceleration;
class GXCallFunc;
class GXLayer;
class GXMenuItem;
class GXNode;
class GXNotificationCenter;
class GXSet;
class GXTouch;

enum gxScriptType {
    kScriptTypeNone = 0,
    kScriptTypeLua,
    kScriptTypeJavascript
};

// Ties a script function (an engine-chosen handler, 0 for none) to an engine
// object. The entry owns the handler: destroying it gives the handler back
// to the installed engine.
class GXScriptHandlerEntry : public GXObject {
public:
    // Autoreleased, with the next process-wide entry id.
    static GXScriptHandlerEntry* create(int handler);
    ~GXScriptHandlerEntry() override;

    int getHandler() const { return m_nHandler; }
    int getEntryId() const { return m_nEntryId; }

protected:
    explicit GXScriptHandlerEntry(int handler);

    int m_nHandler;
    int m_nEntryId;
};

// A script handler of a layer that hears touches.
class GXTouchScriptHandlerEntry : public GXScriptHandlerEntry {
public:
    static GXTouchScriptHandlerEntry* create(int handler, bool isMultiTouches, int priority, bool swallowsTouches);

    bool isMultiTouches() const { return m_bIsMultiTouches; }
    int getPriority() const { return m_nPriority; }
    bool getSwallowsTouches() const { return m_bSwallowsTouches; }

private:
    GXTouchScriptHandlerEntry(int handler, bool isMultiTouches, int priority, bool swallowsTouches);

    bool m_bIsMultiTouches;
    int m_nPriority;
    bool m_bSwallowsTouches;
};

// The interface an embedded script engine implements; nodes, menus, layers,
// actions, timers, notifications and the object model report their events
// through it. An event an engine does not handle runs nothing and answers 0.
class GXScriptEngineProtocol {
public:
    virtual ~GXScriptEngineProtocol() = default;

    virtual gxScriptType getScriptType() = 0;
    // Drops the script proxy of an object that is being destroyed.
    virtual void removeScriptObjectByGXObject(GXObject* object) = 0;
    // Releases the script function behind a handler.
    virtual void removeScriptHandler(int handler);
    // A new handler for the same function, for copies; 0 when there is none.
    virtual int reallocateScriptHandler(int handler);
    virtual int executeString(const char* code);
    virtual int executeScriptFile(const char* path);
    // Calls a global script function without arguments.
    virtual int executeGlobalFunction(const char* name);
    // event is a NodeScriptEvent number.
    virtual int executeNodeEvent(GXNode* node, int event);
    virtual int executeMenuItemEvent(GXMenuItem* item);
    // A notification for a script observer of the centre was posted.
    virtual int executeNotificationEvent(GXNotificationCenter* center, const char* name);
    virtual int executeCallFuncActionEvent(GXCallFunc* action, GXObject* target);
    // Calls the handler with the elapsed time; node may be null.
    virtual int executeSchedule(int handler, float dt, GXNode* node = nullptr);
    // Event types: 0 began, 1 moved, 2 ended, 3 cancelled.
    virtual int executeLayerTouchesEvent(GXLayer* layer, int eventType, GXSet* touches);
    virtual int executeLayerTouchEvent(GXLayer* layer, int eventType, GXTouch* touch);
    // Event types: 1 back, 2 menu.
    virtual int executeLayerKeypadEvent(GXLayer* layer, int eventType);
    virtual int executeAccelerometerEvent(GXLayer* layer, GXAcceleration* acceleration);
    // A generic event with an optional object of the named type.
    virtual int executeEvent(int handler, const char* eventName, GXObject* object, const char* typeName);
    // True when the script side handled the assertion.
    virtual bool handleAssert(const char* message);
};

// The process-wide slot holding the one installed script engine.
class GXScriptEngineManager {
public:
    ~GXScriptEngineManager();

    static GXScriptEngineManager* sharedManager();
    static void purgeSharedManager();

    GXScriptEngineProtocol* getScriptEngine() { return m_pScriptEngine; }
    // Deletes the engine installed so far; installing it again changes nothing.
    void setScriptEngine(GXScriptEngineProtocol* scriptEngine);
    void removeScriptEngine();

private:
    GXScriptEngineManager() : m_pScriptEngine(nullptr) {}
    GXScriptEngineManager(const GXScriptEngineManager&) = delete;
    GXScriptEngineManager& operator=(const GXScriptEngineManager&) = delete;

    GXScriptEngineProtocol* m_pScriptEngine;  // owned
};

}  // namespace gx

#endif
