/*
 * Turns the names scripts ask for into relative paths, finds the file and compiles its text. A
 * name first passes through moduleFile or relativeFile, which answer an empty text for one they
 * refuse; read fails on that empty text, so a refused name and a missing file take the same path.
 * read tries the folders kept in the Lua state's registry, then the file search paths, and
 * pushChunk compiles what it found. The folder list belongs to the state, so two states do not
 * share it.
 */
#include "libs/lua/gx_support/LuaModuleReader.h"

#include "gx/platform/GXFileUtils.h"
#include "libs/lua/gx_support/LuaChunkLoader.h"

#include <lua.hpp>

#include <algorithm>
#include <cstring>
#include <memory>

namespace gx {

namespace {

// Registry field of the state's script folders (a sequence of texts).
const char* const kFoldersKey = "gx.scriptFolders";

// Leaves the folder table on the stack in both branches, so the caller has to pop it. The table is
// made on first use; it is pushed twice because lua_setfield consumes one copy.
void pushFolders(lua_State* state)
{
    lua_getfield(state, LUA_REGISTRYINDEX, kFoldersKey);
    if (lua_istable(state, -1))
        return;
    lua_pop(state, 1);
    lua_newtable(state);
    lua_pushvalue(state, -1);
    lua_setfield(state, LUA_REGISTRYINDEX, kFoldersKey);
}

bool readWhole(const std::string& path, std::string* bytes)
{
    unsigned long size = 0;
    // The array is owned here and freed on return, so the bytes are copied out; the size matters
    // only when the pointer is not null.
    std::unique_ptr<unsigned char[]> data(GXFileUtils::sharedFileUtils()->getFileData(path.c_str(), "rb", &size));
    if (!data)
        return false;
    bytes->assign(reinterpret_cast<const char*>(data.get()), size);
    return true;
}

// The name of a Lua argument, empty when it holds a zero byte.
std::string argumentText(lua_State* state, int index)
{
    size_t length = 0;
    const char* text = luaL_checklstring(state, index, &length);
    // strlen stops at the first zero byte: "a\0b" gives 1 against a length of 3, so the name
    // becomes empty and is refused later.
    return std::strlen(text) == length ? std::string(text, length) : std::string();
}

}  // namespace

void LuaModuleReader::addFolder(lua_State* state, const char* folder)
{
    if (!folder || !*folder)
        return;
    pushFolders(state);
    lua_pushstring(state, folder);
    // With the text on top the table is at -2. Its length plus one is the next free index, so a
    // third folder goes to 3 and is searched third.
    lua_rawseti(state, -2, static_cast<int>(lua_objlen(state, -2)) + 1);
    lua_pop(state, 1);
}

std::string LuaModuleReader::moduleFile(const std::string& name)
{
    if (name.empty())
        return std::string();
    std::string file = name;
    // The dots are replaced before ".lua" is added, so the extension keeps its own. "a..b" becomes
    // "a//b.lua", whose empty part relativeFile refuses.
    for (char& c : file) {
        if (c == '.')
            c = '/';
    }
    return relativeFile(file + ".lua");
}

std::string LuaModuleReader::relativeFile(const std::string& name)
{
    if (name.empty() || name[0] == '/' || name.find('\\') != std::string::npos ||
        name.find('\0') != std::string::npos)
        return std::string();
    size_t start = 0;
    // The bound is inclusive so that a trailing slash is noticed: for "a/" the second round starts
    // at 2, the size, and finds an empty part. For "a/b" start ends at 4, past the size of 3.
    while (start <= name.size()) {
        const size_t end = std::min(name.find('/', start), name.size());
        const std::string part = name.substr(start, end - start);
        if (part.empty() || part == "..")
            return std::string();
        start = end + 1;
    }
    return name;
}

bool LuaModuleReader::read(lua_State* state, const std::string& file, std::string* bytes)
{
    if (file.empty())
        return false;
    GXFileUtils* files = GXFileUtils::sharedFileUtils();
    pushFolders(state);
    const int count = static_cast<int>(lua_objlen(state, -1));
    for (int i = 1; i <= count; ++i) {
        lua_rawgeti(state, -1, i);
        // The text is copied before the pop, after which Lua may collect the original.
        std::string folder = lua_tostring(state, -1) ? lua_tostring(state, -1) : "";
        lua_pop(state, 1);
        if (folder.empty())
            continue;
        if (folder.back() != '/')
            folder += '/';
        // A file that exists but cannot be read does not end the search; the next folder is tried.
        if (files->isFileExist(folder + file) && readWhole(folder + file, bytes)) {
            lua_pop(state, 1);
            return true;
        }
    }
    lua_pop(state, 1);
    // The name itself comes back when no search path has the file: that
    // would read it from the working folder.
    const std::string found = files->fullPathForFilename(file.c_str());
    return found != file && files->isFileExist(found) && readWhole(found, bytes);
}

bool LuaModuleReader::pushChunk(lua_State* state, const std::string& bytes, const std::string& file)
{
    // The "@" tells Lua that the chunk's name is a file name, which its messages then show as
    // such.
    const std::string chunkName = "@" + file;
    return LuaChunkLoader::load(state, bytes.data(), bytes.size(), chunkName.c_str()) == 0;
}

int LuaModuleReader::searcher(lua_State* state)
{
    bool loaded = false;
    {
        const std::string name = argumentText(state, 1);
        const std::string file = moduleFile(name);
        std::string bytes;
        // A text as the result tells require to go on to the next searcher and to add the text to
        // its final message. A file that is found but does not compile raises an error instead,
        // which ends the search.
        if (!read(state, file, &bytes)) {
            lua_pushfstring(state, "\n\tno module '%s' in the search paths", name.c_str());
            return 1;
        }
        loaded = pushChunk(state, bytes, file);
        if (!loaded)
            lua_pushfstring(state, "error loading module '%s': %s", name.c_str(), lua_tostring(state, -1));
    }
    // Raised once the texts are gone: the error jumps past every destructor.
    return loaded ? 1 : lua_error(state);
}

int LuaModuleReader::loadFile(lua_State* state)
{
    // Without an argument the name is empty and the call fails, where the base library would read
    // standard input.
    const std::string given = lua_isnoneornil(state, 1) ? std::string() : argumentText(state, 1);
    const std::string file = relativeFile(given);
    std::string bytes;
    if (!read(state, file, &bytes)) {
        lua_pushnil(state);
        lua_pushfstring(state, "cannot read '%s': not in the search paths", given.c_str());
        return 2;
    }
    if (!pushChunk(state, bytes, file)) {
        lua_pushnil(state);
        lua_insert(state, -2);
        return 2;
    }
    return 1;
}

int LuaModuleReader::doFile(lua_State* state)
{
    const int base = lua_gettop(state);
    // On failure loadFile leaves nil and the message, with the message on top, which is what
    // lua_error raises.
    if (loadFile(state) != 1)
        return lua_error(state);
    lua_call(state, 0, LUA_MULTRET);
    // The call consumes the chunk, so whatever lies above the arguments is a result: with one
    // argument and two results the top is 3 and the answer 2.
    return lua_gettop(state) - base;
}

}  // namespace gx
