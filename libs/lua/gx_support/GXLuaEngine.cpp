#include "libs/lua/gx_support/GXLuaEngine.h"

#include "gx/base_nodes/GXNode.h"
#include "gx/support/GXNotificationCenter.h"

#include <lua.hpp>

namespace gx {

namespace {
GXLuaEngine* s_pDefaultEngine = nullptr;

// By NodeScriptEvent number.
const char* const kNodeEventNames[] = {"enter", "exit", "enterTransitionFinish", "exitTransitionStart", "cleanup"};
static_assert(sizeof(kNodeEventNames) / sizeof(kNodeEventNames[0]) == kGXNodeOnCleanup + 1,
              "one name per node event");
}  // namespace

GXLuaEngine* GXLuaEngine::defaultEngine()
{
    if (!s_pDefaultEngine) {
        s_pDefaultEngine = new GXLuaEngine();
    }
    return s_pDefaultEngine;
}

GXLuaEngine::~GXLuaEngine()
{
    if (s_pDefaultEngine == this) {
        s_pDefaultEngine = nullptr;
    }
}

void GXLuaEngine::addSearchPath(const char* path)
{
    m_stack.addSearchPath(path);
}

bool GXLuaEngine::startCallFunction(const char* name)
{
    lua_State* state = m_stack.getLuaState();
    if (!name) {
        lua_pushnil(state);
        return false;
    }
    lua_getglobal(state, name);
    return lua_isfunction(state, -1);
}

int GXLuaEngine::endCallFunction(int argumentCount)
{
    lua_State* state = m_stack.getLuaState();
    int result = 0;
    if (argumentCount >= 0 && lua_gettop(state) > argumentCount && lua_isfunction(state, -(argumentCount + 1))) {
        result = m_stack.executeFunction(argumentCount);
    }
    m_stack.clean();
    return result;
}

void GXLuaEngine::removeScriptObjectByGXObject(GXObject*)
{
    // This engine makes no script proxies of engine objects: nothing to drop.
}

void GXLuaEngine::removeScriptHandler(int handler)
{
    m_stack.removeScriptHandler(handler);
}

int GXLuaEngine::executeNodeEvent(GXNode* node, int event)
{
    if (!node || event < kGXNodeOnEnter || event > kGXNodeOnCleanup || node->getScriptHandler() <= 0) {
        return 0;
    }
    m_stack.pushString(kNodeEventNames[event]);
    return m_stack.executeFunctionByHandler(node->getScriptHandler(), 1);
}

int GXLuaEngine::executeNotificationEvent(GXNotificationCenter* center, const char* name)
{
    int handler = center->getObserverHandlerByName(name);
    if (handler <= 0) {
        return 0;
    }
    m_stack.pushString(name);
    return m_stack.executeFunctionByHandler(handler, 1);
}

int GXLuaEngine::executeSchedule(int handler, float dt, GXNode*)
{
    if (handler <= 0) {
        return 0;
    }
    m_stack.pushFloat(dt);
    return m_stack.executeFunctionByHandler(handler, 1);
}

}  // namespace gx
