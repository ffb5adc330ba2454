#include "libs/lua/gx_support/LuaHelper.h"

#include "gx/platform/GXCommon.h"
#include "gx/platform/GXFileUtils.h"
#include "libs/lua/gx_support/GXLuaEngine.h"

#include <lua.hpp>

#include <memory>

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
    gx::GXFileUtils* files = gx::GXFileUtils::sharedFileUtils();
    std::string path = getDownloadPath() + "script/" + name;
    if (!files->isFileExist(path))
        path = files->fullPathForFilename(("script/" + name).c_str());
    unsigned long size = 0;
    std::unique_ptr<unsigned char[]> text(files->getFileData(path.c_str(), "rb", &size));
    if (!text)
        return false;
    lua_State* L = gx::GXLuaEngine::defaultEngine()->getLuaStack()->getLuaState();
    const std::string chunkName = "@" + name;
    if (luaL_loadbuffer(L, reinterpret_cast<const char*>(text.get()), size, chunkName.c_str()) != 0 ||
        lua_pcall(L, 0, 0, 0) != 0) {
        const char* error = lua_tostring(L, -1);
        gx::GXLog("script %s failed: %s", name.c_str(), error ? error : "");
        lua_pop(L, 1);
    }
    return true;
}
