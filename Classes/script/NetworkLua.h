#ifndef CLASSES_SCRIPT_NETWORKLUA_H
#define CLASSES_SCRIPT_NETWORKLUA_H

struct lua_State;

// Registers the HTTP client for scripts: "GXHttpClient" (getInstance, the
// time-out getters and setters, send), "GXHttpRequest" (new: autoreleased,
// it lives to the end of the frame unless sent; its accessors and the
// kHttp* constants) and "GXHttpResponse" (its getters); the session
// "CNetUser" (instance and its getters); the server list "CServerListMgr"
// (instance and its operations) with the records "ServerInfoData" and
// "ServerConfig".
int tolua_Network_open(lua_State* L);

#endif
