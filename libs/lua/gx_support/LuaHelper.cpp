/*
 * Builds the script folders under the writable folder on each call and runs scripts named relative
 * to "script/" through the shared engine.
 */
#include "libs/lua/gx_support/LuaHelper.h"

#include "gx/platform/GXFileUtils.h"
#include "libs/lua/gx_support/GXLuaEngine.h"


std::string LuaHelper::getStoragePath()
{
    return gx::GXFileUtils::sharedFileUtils()->getWritablePath();
}

std::string LuaHelper::getDownloadPath()
{
    return gx::GXFileUtils::sharedFileUtils()->getWritablePath() + "velmora/";
}

std::string LuaHelper::getResDownloadPath()
{
    return gx::GXFileUtils::sharedFileUtils()->getWritablePath() + "velmora_res/";
}

bool LuaHelper::execLuaScript(const std::string& name)
{
    // Status 0 from the engine means success; any other becomes false.
    return gx::GXLuaEngine::defaultEngine()->executeScriptFile(("script/" + name).c_str()) == 0;
}
