#ifndef LIBS_LUA_GX_SUPPORT_LUAHELPER_H
#define LIBS_LUA_GX_SUPPORT_LUAHELPER_H

#include <string>

// The writable folder and the folders the scripts download into under it,
// and running a script by name.
class LuaHelper {
public:
    // Runs "script/" + name: the downloaded copy under getDownloadPath()
    // when there is one, else the bundle's. False when neither can be read.
    static bool execLuaScript(const std::string& name);
    // The writable folder (ending in "/"), where resource updates unpack.
    static std::string getStoragePath();
    // The writable folder followed by "velmora/".
    static std::string getDownloadPath();
    // The writable folder followed by "velmora_res/".
    static std::string getResDownloadPath();
};

#endif
