#ifndef LIBS_LUA_GX_SUPPORT_LUAHELPER_H
#define LIBS_LUA_GX_SUPPORT_LUAHELPER_H

#include <string>

// Folders the scripts download into, under the writable folder.
class LuaHelper {
public:
    // The writable folder followed by "velmora/".
    static std::string getDownloadPath();
    // The writable folder followed by "velmora_res/".
    static std::string getResDownloadPath();
};

#endif
