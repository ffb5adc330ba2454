#include "libs/lua/gx_support/LuaHelper.h"

#include "gx/platform/GXFileUtils.h"

std::string LuaHelper::getDownloadPath()
{
    return gx::GXFileUtils::sharedFileUtils()->getWritablePath() + "velmora/";
}

std::string LuaHelper::getResDownloadPath()
{
    return gx::GXFileUtils::sharedFileUtils()->getWritablePath() + "velmora_res/";
}
