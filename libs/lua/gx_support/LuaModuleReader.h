#ifndef LIBS_LUA_GX_SUPPORT_LUAMODULEREADER_H
#define LIBS_LUA_GX_SUPPORT_LUAMODULEREADER_H

#include <string>

struct lua_State;

namespace gx {

// Reads script files for `require`, `loadfile` and `dofile` only from the
// script folders given to the engine and the file search paths (the
// writable folder's updates, the bundle): a name that is absolute or
// climbs out with ".." is never read.
class LuaModuleReader {
public:
    // Adds a folder to the state's script folders, searched in the order added.
    static void addFolder(lua_State* state, const char* folder);
    // The relative file of a module name ("a.b" → "a/b.lua"), or the empty
    // text when the name could leave the search paths.
    static std::string moduleFile(const std::string& name);
    // The name as given when it stays inside the search paths, else empty.
    static std::string relativeFile(const std::string& name);
    // The bytes of the relative file from the first folder or search path
    // that has it; false when none has.
    static bool read(lua_State* state, const std::string& file, std::string* bytes);
    // Pushes the chunk compiled from the bytes (named after the file) and
    // answers true, or pushes the error message and answers false; a
    // precompiled chunk is refused (LuaChunkLoader::load).
    static bool pushChunk(lua_State* state, const std::string& bytes, const std::string& file);

    // The searcher of package.loaders over read().
    static int searcher(lua_State* state);
    // Replacements of the base library's loadfile and dofile over read().
    static int loadFile(lua_State* state);
    static int doFile(lua_State* state);
};

}  // namespace gx

#endif
