#ifndef GX_SCRIPT_SUPPORT_GXSCRIPTSUPPORT_H
#define GX_SCRIPT_SUPPORT_GXSCRIPTSUPPORT_H

namespace gx {

class GXObject;

enum gxScriptType {
    kScriptTypeNone = 0,
    kScriptTypeLua,
    kScriptTypeJavascript
};

// The interface an embedded script engine implements; the engine core
// reports its events through it.
class GXScriptEngineProtocol {
public:
    virtual ~GXScriptEngineProtocol() = default;

    virtual gxScriptType getScriptType() = 0;
    // Drops the script proxy of an object that is being destroyed.
    virtual void removeScriptObjectByGXObject(GXObject* object) = 0;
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
