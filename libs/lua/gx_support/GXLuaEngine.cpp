/*
 * Turns engine events into calls of Lua functions, through a single GXLuaStack. The event methods
 * share one path: find the handler's id, answer 0 when it is not positive, push the arguments,
 * then call executeFunctionByHandler with their count. That count must match what was pushed,
 * since the stack places the function beneath that many values and takes them all off. Script
 * errors are logged there and answer 0. Global functions go through startCallFunction and
 * endCallFunction as a pair, while script files are read whole and loaded by LuaChunkLoader.
 */
#include "libs/lua/gx_support/GXLuaEngine.h"

#include "gx/actions/GXCallFunc.h"
#include "gx/base_nodes/GXNode.h"
#include "gx/cocoa/GXSet.h"
#include "gx/keypad_dispatcher/GXKeypadDispatcher.h"
#include "gx/layers_scenes_transitions_nodes/GXLayer.h"
#include "gx/menu_nodes/GXMenuItem.h"
#include "gx/platform/GXAccelerometerDelegate.h"
#include "gx/platform/GXCommon.h"
#include "gx/platform/GXFileUtils.h"
#include "gx/script_support/GXScriptSupport.h"
#include "gx/support/GXNotificationCenter.h"
#include "gx/touch_dispatcher/GXTouch.h"
#include "libs/lua/gx_support/LuaChunkLoader.h"
#include "libs/lua/gx_support/LuaHelper.h"
#include "libs/lua/gx_support/LuaModuleReader.h"

#include <lua.hpp>

#include <memory>
#include <string>

namespace gx {

namespace {
GXLuaEngine* s_pDefaultEngine = nullptr;

// By NodeScriptEvent number.
const char* const kNodeEventNames[] = {"enter", "exit", "enterTransitionFinish", "exitTransitionStart", "cleanup"};
// executeNodeEvent indexes the names by event number, so an event added without a name stops the
// build instead of reading past the table.
static_assert(sizeof(kNodeEventNames) / sizeof(kNodeEventNames[0]) == kGXNodeOnCleanup + 1,
              "one name per node event");

// By layer touch event number, 0 to 3.
const char* const kTouchEventNames[] = {"began", "moved", "ended", "cancelled"};

// The handler of an entry; 0 for none.
int handlerOf(GXScriptHandlerEntry* entry)
{
    return entry ? entry->getHandler() : 0;
}

// The range check here also guards the callers' lookups in kTouchEventNames: event 4 gives handler
// 0, and they return before indexing.
int touchHandler(GXLayer* layer, int eventType)
{
    if (!layer || eventType < 0 || eventType > 3) {
        return 0;
    }
    return handlerOf(layer->getScriptTouchHandlerEntry());
}
}  // namespace

GXLuaEngine* GXLuaEngine::defaultEngine()
{
    if (!s_pDefaultEngine) {
        s_pDefaultEngine = new GXLuaEngine();
    }
    return s_pDefaultEngine;
}

GXLuaEngine::GXLuaEngine()
{
    // The stack's sandbox leaves only the preload searcher in package.loaders, so without this one
    // require would find nothing but preloaded modules.
    addLuaLoader(&LuaModuleReader::searcher);
}

GXLuaEngine::~GXLuaEngine()
{
    if (s_pDefaultEngine == this) {
        // Otherwise defaultEngine would go on handing out the deleted engine.
        s_pDefaultEngine = nullptr;
    }
}

void GXLuaEngine::addSearchPath(const char* path)
{
    m_stack.addSearchPath(path);
}

void GXLuaEngine::addLuaLoader(lua_CFunction loader)
{
    m_stack.addLuaLoader(loader);
}

int GXLuaEngine::executeScriptFile(const char* path)
{
    if (!path || !*path)
        return 1;
    GXFileUtils* files = GXFileUtils::sharedFileUtils();
    std::string full = LuaHelper::getDownloadPath() + path;
    if (!files->isFileExist(full))
        full = files->fullPathForFilename(path);
    unsigned long size = 0;
    std::unique_ptr<unsigned char[]> text(files->getFileData(full.c_str(), "rb", &size));
    if (!text) {
        GXLog("script %s not found", path);
        return 1;
    }
    lua_State* state = m_stack.getLuaState();
    // Lua takes a chunk name starting with "@" as a file name, so errors read like
    // "script/x.lua:12: ..." instead of quoting the source text.
    const std::string chunkName = std::string("@") + path;
    const int status = LuaChunkLoader::load(state, reinterpret_cast<const char*>(text.get()), size, chunkName.c_str());
    if (status == LuaChunkLoader::kRefused) {
        // A refused chunk also leaves one value on the stack.
        lua_pop(state, 1);
        return 1;
    }
    // A non-zero status means the text did not compile, and the chunk is then not called. Either
    // failure leaves one error value on top, which need not be a string, hence the null check
    // below.
    if (status != 0 || lua_pcall(state, 0, 0, 0) != 0) {
        const char* error = lua_tostring(state, -1);
        GXLog("script %s failed: %s", path, error ? error : "");
        lua_pop(state, 1);
    }
    return 0;
}

int GXLuaEngine::executeGlobalFunction(const char* name)
{
    // The answer can be ignored: endCallFunction tests the pushed value again and clears it away
    // when it is no function.
    startCallFunction(name);
    return endCallFunction(0);
}

bool GXLuaEngine::startCallFunction(const char* name)
{
    lua_State* state = m_stack.getLuaState();
    if (!name) {
        // One value is pushed in every case, so endCallFunction finds the same layout whether or
        // not there was a name.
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
    // With 2 arguments the function must sit at -3, so the stack has to hold at least 3 values
    // before that index may be looked at.
    if (argumentCount >= 0 && lua_gettop(state) > argumentCount && lua_isfunction(state, -(argumentCount + 1))) {
        result = m_stack.executeFunction(argumentCount);
    }
    // This empties the whole stack, not just this call's values, so callers must keep nothing else
    // on it.
    m_stack.clean();
    return result;
}

// The object must not be null, as the stack reads its script id at once.
void GXLuaEngine::removeScriptObjectByGXObject(GXObject* object)
{
    m_stack.removeScriptObject(object);
}

void GXLuaEngine::removeScriptHandler(int handler)
{
    // Lua may give a released id to the next reference, so the caller must not use it again.
    m_stack.removeScriptHandler(handler);
}

int GXLuaEngine::reallocateScriptHandler(int handler)
{
    // The new id is a second reference to the same function, and each of the two has to be removed
    // on its own. The answer is 0 when the old id holds no function.
    return m_stack.reallocateScriptHandler(handler);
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

// The node plays no part: the handler id alone selects the function, which gets the elapsed time
// as its one argument.
int GXLuaEngine::executeSchedule(int handler, float dt, GXNode*)
{
    if (handler <= 0) {
        return 0;
    }
    m_stack.pushFloat(dt);
    return m_stack.executeFunctionByHandler(handler, 1);
}

int GXLuaEngine::executeLayerTouchEvent(GXLayer* layer, int eventType, GXTouch* touch)
{
    int handler = touchHandler(layer, eventType);
    if (handler <= 0 || !touch) {
        return 0;
    }
    GXPoint location = touch->getLocation();
    m_stack.pushString(kTouchEventNames[eventType]);
    m_stack.pushFloat(location.x);
    m_stack.pushFloat(location.y);
    return m_stack.executeFunctionByHandler(handler, 3);
}

int GXLuaEngine::executeLayerTouchesEvent(GXLayer* layer, int eventType, GXSet* touches)
{
    int handler = touchHandler(layer, eventType);
    if (handler <= 0 || !touches) {
        return 0;
    }
    lua_State* state = m_stack.getLuaState();
    m_stack.pushString(kTouchEventNames[eventType]);
    lua_newtable(state);
    // The table is flat and the index runs on across touches: the first fills 1 to 3 with x, y and
    // id, the second 4 to 6. An empty set still calls the handler, with an empty table.
    int index = 1;
    for (GXObject* object : *touches) {
        GXTouch* touch = static_cast<GXTouch*>(object);
        GXPoint location = touch->getLocation();
        lua_pushnumber(state, location.x);
        lua_rawseti(state, -2, index++);
        lua_pushnumber(state, location.y);
        lua_rawseti(state, -2, index++);
        lua_pushinteger(state, touch->getID());
        lua_rawseti(state, -2, index++);
    }
    return m_stack.executeFunctionByHandler(handler, 2);
}

int GXLuaEngine::executeLayerKeypadEvent(GXLayer* layer, int eventType)
{
    int handler = layer ? handlerOf(layer->getScriptKeypadHandlerEntry()) : 0;
    // Other key types stop here, so below anything but a back click is a menu click.
    if (handler <= 0 || (eventType != kTypeBackClicked && eventType != kTypeMenuClicked)) {
        return 0;
    }
    m_stack.pushString(eventType == kTypeBackClicked ? "backClicked" : "menuClicked");
    return m_stack.executeFunctionByHandler(handler, 1);
}

int GXLuaEngine::executeAccelerometerEvent(GXLayer* layer, GXAcceleration* acceleration)
{
    int handler = layer ? handlerOf(layer->getScriptAccelerateHandlerEntry()) : 0;
    if (handler <= 0 || !acceleration) {
        return 0;
    }
    lua_State* state = m_stack.getLuaState();
    lua_pushnumber(state, acceleration->x);
    lua_pushnumber(state, acceleration->y);
    lua_pushnumber(state, acceleration->z);
    lua_pushnumber(state, acceleration->timestamp);
    return m_stack.executeFunctionByHandler(handler, 4);
}

int GXLuaEngine::executeMenuItemEvent(GXMenuItem* item)
{
    int handler = item ? item->getScriptTapHandler() : 0;
    if (handler <= 0) {
        return 0;
    }
    m_stack.pushInt(item->getTag());
    m_stack.pushGXObject(item, "GXMenuItem");
    return m_stack.executeFunctionByHandler(handler, 2);
}

int GXLuaEngine::executeCallFuncActionEvent(GXCallFunc* action, GXObject* target)
{
    int handler = action ? action->getScriptHandler() : 0;
    if (handler <= 0) {
        return 0;
    }
    if (!target) {
        // pushGXObject would push nil for a null target; this way the function gets no argument at
        // all.
        return m_stack.executeFunctionByHandler(handler, 0);
    }
    // A target that scripts already hold as a type derived from GXNode keeps that type, because
    // pushGXObject only ever changes a handle to a more derived one.
    m_stack.pushGXObject(target, "GXNode");
    return m_stack.executeFunctionByHandler(handler, 1);
}

int GXLuaEngine::executeEvent(int handler, const char* eventName, GXObject* object, const char* typeName)
{
    if (handler <= 0) {
        return 0;
    }
    // A null name would reach Lua as nil; the empty string keeps the first argument a string.
    m_stack.pushString(eventName ? eventName : "");
    if (!object) {
        return m_stack.executeFunctionByHandler(handler, 1);
    }
    m_stack.pushGXObject(object, typeName && *typeName ? typeName : "GXObject");
    return m_stack.executeFunctionByHandler(handler, 2);
}

}  // namespace gx
