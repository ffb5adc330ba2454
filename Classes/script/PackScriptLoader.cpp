/*
 * Finds the source of a Lua module and compiles it for require. The module name becomes a file
 * name, which is tried in the search paths and then in the pack, and the bytes go to pushChunk. A
 * miss returns a message, so require goes on to its next searcher; a module that is found but does
 * not load raises an error instead.
 */
#include "Classes/script/PackScriptLoader.h"

#include "libs/gamedata/src/TableZipArchive.h"
#include "libs/io/src/CPackPatchReader.h"
#include "libs/lua/gx_support/LuaModuleReader.h"

#include <lua.hpp>

#include <string>

using gx::LuaModuleReader;

namespace {

bool readFromPack(const std::string& file, std::string* bytes)
{
    CPackPatchReader* pack = GetTableZipArchieve();
    IReadResFile* entry = pack ? pack->openFile(("script/" + file).c_str()) : nullptr;
    if (!entry)
        return false;
    // Entries are unpacked whole into memory, within the pack's own limit.
    const long size = entry->getSize();
    bytes->assign(size > 0 ? static_cast<size_t>(size) : 0, '\0');
    // A size of zero or less counts as complete with empty text, while a short read makes the
    // module count as not found.
    const bool complete = size <= 0 || entry->read(&(*bytes)[0], static_cast<unsigned int>(size)) == size;
    entry->drop();
    return complete;
}

}  // namespace

int PackScriptLoader::searcher(lua_State* state)
{
    const char* name = luaL_checkstring(state, 1);
    bool loaded = false;
    {
        const std::string file = LuaModuleReader::moduleFile(name);
        std::string bytes;
        if (file.empty() || (!LuaModuleReader::read(state, file, &bytes) && !readFromPack(file, &bytes))) {
            lua_pushfstring(state, "\n\tno module '%s' in the search paths or the pack", name);
            return 1;
        }
        loaded = LuaModuleReader::pushChunk(state, bytes, file);
        if (!loaded)
            lua_pushfstring(state, "error loading module '%s': %s", name, lua_tostring(state, -1));
    }
    // Raised once the texts are gone: the error jumps past every destructor.
    return loaded ? 1 : lua_error(state);
}
