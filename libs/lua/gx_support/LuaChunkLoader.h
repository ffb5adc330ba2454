#ifndef LIBS_LUA_GX_SUPPORT_LUACHUNKLOADER_H
#define LIBS_LUA_GX_SUPPORT_LUACHUNKLOADER_H

#include <cstddef>

struct lua_State;

namespace gx {

// Scripts are compiled from their text only. Lua 5.1 checks precompiled
// chunks loosely, and a crafted one reads and writes memory outside the
// state: a chunk whose first byte is the precompiled signature's (0x1B) is
// refused, whichever way it is loaded.
class LuaChunkLoader {
public:
    // The status of a refused precompiled chunk, apart from the parser's.
    static constexpr int kRefused = -1;

    // Pushes the function compiled from the text and answers 0, or pushes
    // the error message and answers the parser's status, or kRefused for a
    // precompiled chunk, after one log line naming it (chunkName without
    // its "@" or "=").
    static int load(lua_State* state, const char* bytes, size_t size, const char* chunkName);
    // Replaces the base library's loadstring and load by ones that refuse
    // precompiled chunks and removes string.dump.
    static void install(lua_State* state);

private:
    static int loadString(lua_State* state);
    static int loadFromReader(lua_State* state);
};

}  // namespace gx

#endif
