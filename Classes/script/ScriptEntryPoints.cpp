/*
 * Hands work from C++ screens to global Lua functions. Most calls follow one path: run the script
 * file, find the function it defines, push the arguments, then make the call with their count. The
 * two top-up calls only run a file. Success is not reported back to the caller.
 */
#include "Classes/script/ScriptEntryPoints.h"

#include "Classes/home/CItemView.h"
#include "Classes/scene/sublayer/ISubMenu.h"
#include "libs/lua/gx_support/GXLuaEngine.h"
#include "libs/lua/gx_support/LuaHelper.h"

#include <cstdio>

namespace {

// Looks the global up; when it is no function nothing is called (the engine
// empties what it pushed) and the arguments are not pushed.
bool Start(gx::GXLuaEngine* engine, const char* function)
{
    // From a true answer on, the caller must push its arguments and finish with endCallFunction.
    if (engine->startCallFunction(function))
        return true;
    engine->endCallFunction(0);
    return false;
}

// Runs the file; a file that cannot be read calls nothing after it.
bool Run(gx::GXLuaEngine* engine, const char* file)
{
    // The engine answers 0 for success, which becomes true here.
    return engine->executeScriptFile(file) == 0;
}

}  // namespace

void ScriptEntryPoints::InitMenuBtnsView(ISubMenu* home)
{
    gx::GXLuaEngine* engine = gx::GXLuaEngine::defaultEngine();
    // The order matters: the file defines the function, so it must run before the lookup, and a
    // failed run skips the lookup. The file runs again on every call.
    if (!Run(engine, "script/MenuBtnsView.lua") || !Start(engine, "InitMenuBtnsView"))
        return;
    // The type name is the one the screen bindings register, which gives the script that class's
    // methods.
    engine->getLuaStack()->pushGXObject(home, "ISubMenu");
    engine->endCallFunction(1);
}

void ScriptEntryPoints::ShowMoraView(int width, int height)
{
    gx::GXLuaEngine* engine = gx::GXLuaEngine::defaultEngine();
    if (!Run(engine, "script/moraView.lua") || !Start(engine, "ShowMoraView"))
        return;
    // Arguments reach the script in the order pushed, and the count passed below must match the
    // number of pushes.
    engine->getLuaStack()->pushInt(width);
    engine->getLuaStack()->pushInt(height);
    engine->endCallFunction(2);
}

void ScriptEntryPoints::SetMessageCount(int count)
{
    gx::GXLuaEngine* engine = gx::GXLuaEngine::defaultEngine();
    if (!Start(engine, "SetMessageCount"))
        return;
    // The script receives text, not a number: 5 arrives as "5". A 32-bit count needs at most 12
    // bytes with its ending zero.
    char text[32] = {};
    std::snprintf(text, sizeof text, "%d", count);
    engine->getLuaStack()->pushString(text);
    engine->endCallFunction(1);
}

void ScriptEntryPoints::InitVipListView(ISubView* store)
{
    gx::GXLuaEngine* engine = gx::GXLuaEngine::defaultEngine();
    if (!Run(engine, "script/VipListView.lua") || !Start(engine, "InitVipListView"))
        return;
    engine->getLuaStack()->pushGXObject(store, "ISubView");
    engine->endCallFunction(1);
}

void ScriptEntryPoints::RunTopUp()
{
    LuaHelper::execLuaScript("business_proxy/purchase_business.lua");
}

void ScriptEntryPoints::RunTopUpFile()
{
    // The result is dropped, so a failed run goes unreported here.
    gx::GXLuaEngine::defaultEngine()->executeScriptFile("script/business_proxy/purchase_business.lua");
}

void ScriptEntryPoints::ShowSwitchCountryDialog(int itemId, CItemView* cell)
{
    gx::GXLuaEngine* engine = gx::GXLuaEngine::defaultEngine();
    if (!Run(engine, "script/switchCountry.lua") || !Start(engine, "ShowSwitchCountryDialog"))
        return;
    engine->getLuaStack()->pushInt(itemId);
    engine->getLuaStack()->pushGXObject(cell, "CItemView");
    engine->endCallFunction(2);
}
