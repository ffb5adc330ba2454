/*
 * Gives scripts two platform functions as plain globals, each wrapped by globalFunction so that
 * Lua can call it.
 */
#include "Classes/script/PlatformLua.h"

#include "Classes/script/LuaBinding.h"
#include "Commom_ios/platform/native/QXPlatForm.h"

int tolua_Platform_open(lua_State* L)
{
    script::Module module(L);
    module.global("ShowChatView", &script::globalFunction<&ShowChatView>);
    module.global("InAppPurchase", &script::globalFunction<&InAppPurchase>);
    return 0;
}
