#include "gx/script_support/GXScriptSupport.h"

namespace gx {

namespace {
GXScriptEngineManager* s_pSharedManager = nullptr;
}  // namespace

GXScriptEngineManager::~GXScriptEngineManager()
{
    removeScriptEngine();
}

GXScriptEngineManager* GXScriptEngineManager::sharedManager()
{
    if (!s_pSharedManager) {
        s_pSharedManager = new GXScriptEngineManager();
    }
    return s_pSharedManager;
}

void GXScriptEngineManager::purgeSharedManager()
{
    delete s_pSharedManager;
    s_pSharedManager = nullptr;
}

void GXScriptEngineManager::setScriptEngine(GXScriptEngineProtocol* scriptEngine)
{
    if (scriptEngine == m_pScriptEngine) {
        return;
    }
    removeScriptEngine();
    m_pScriptEngine = scriptEngine;
}

void GXScriptEngineManager::removeScriptEngine()
{
    // Detached first: objects the engine destroys ask for the engine.
    GXScriptEngineProtocol* scriptEngine = m_pScriptEngine;
    m_pScriptEngine = nullptr;
    delete scriptEngine;
}

}  // namespace gx
