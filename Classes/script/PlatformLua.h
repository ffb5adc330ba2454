#ifndef CLASSES_SCRIPT_PLATFORMLUA_H
#define CLASSES_SCRIPT_PLATFORMLUA_H

struct lua_State;

// Registers the platform services scripts call as globals: ShowChatView()
// opens the chat page for the signed-in player, InAppPurchase(product, count).
int tolua_Platform_open(lua_State* L);

#endif
