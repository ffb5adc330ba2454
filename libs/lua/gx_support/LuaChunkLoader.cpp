#include "libs/lua/gx_support/LuaChunkLoader.h"

#include "gx/platform/GXCommon.h"

#include <lua.hpp>

#include <string>

namespace gx {

namespace {

// The first byte of every precompiled chunk (LUA_SIGNATURE).
constexpr char kPrecompiledMark = '\033';

// The chunk's name as one short printable line.
std::string shownName(const char* chunkName)
{
    std::string name = chunkName ? chunkName : "";
    if (!name.empty() && (name[0] == '@' || name[0] == '='))
        name.erase(0, 1);
    constexpr size_t kLongest = 120;
    if (name.size() > kLongest)
        name = name.substr(0, kLongest) + "...";
    for (char& c : name) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = '?';
    }
    return name.empty() ? std::string("(unnamed)") : name;
}

int refuse(lua_State* state, const char* chunkName)
{
    const std::string name = shownName(chunkName);
    GXLog("script %s refused: precompiled chunks are not loaded", name.c_str());
    lua_pushfstring(state, "%s: precompiled chunks are not loaded", name.c_str());
    return LuaChunkLoader::kRefused;
}

// nil and the message under it on failure, as the base library answers.
int answer(lua_State* state, int status)
{
    if (status == 0)
        return 1;
    lua_pushnil(state);
    lua_insert(state, -2);
    return 2;
}

// load's reader: the function at index 1 gives the pieces; the first one
// decides whether the chunk is text.
struct Pieces {
    bool first = true;
    bool precompiled = false;
};

const char* nextPiece(lua_State* state, void* data, size_t* size)
{
    auto* pieces = static_cast<Pieces*>(data);
    *size = 0;
    luaL_checkstack(state, 2, "too many nested functions");
    lua_pushvalue(state, 1);
    lua_call(state, 0, 1);
    if (lua_isnil(state, -1)) {
        lua_pop(state, 1);
        return nullptr;
    }
    if (!lua_isstring(state, -1))
        luaL_error(state, "reader function must return a string");
    lua_replace(state, 3);  // kept in a reserved slot while the parser reads it
    const char* piece = lua_tolstring(state, 3, size);
    if (pieces->first && *size > 0) {
        pieces->first = false;
        if (piece[0] == kPrecompiledMark) {
            pieces->precompiled = true;
            *size = 0;
            return nullptr;
        }
    }
    return piece;
}

}  // namespace

int LuaChunkLoader::load(lua_State* state, const char* bytes, size_t size, const char* chunkName)
{
    if (size > 0 && bytes[0] == kPrecompiledMark)
        return refuse(state, chunkName);
    return luaL_loadbuffer(state, bytes, size, chunkName);
}

void LuaChunkLoader::install(lua_State* state)
{
    lua_register(state, "loadstring", &LuaChunkLoader::loadString);
    lua_register(state, "load", &LuaChunkLoader::loadFromReader);
    lua_getglobal(state, LUA_STRLIBNAME);
    if (lua_istable(state, -1)) {
        lua_pushnil(state);
        lua_setfield(state, -2, "dump");
    }
    lua_pop(state, 1);
}

int LuaChunkLoader::loadString(lua_State* state)
{
    size_t size = 0;
    const char* text = luaL_checklstring(state, 1, &size);
    // Unnamed, the text names itself; a precompiled one is not shown.
    const char* chunkName = luaL_optstring(state, 2, nullptr);
    if (!chunkName && size > 0 && text[0] == kPrecompiledMark)
        return answer(state, refuse(state, "=(loadstring)"));
    return answer(state, load(state, text, size, chunkName ? chunkName : text));
}

int LuaChunkLoader::loadFromReader(lua_State* state)
{
    const char* chunkName = luaL_optstring(state, 2, "=(load)");
    luaL_checktype(state, 1, LUA_TFUNCTION);
    lua_settop(state, 3);  // the reader, the name and the slot of the piece being read
    Pieces pieces;
    const int status = lua_load(state, &nextPiece, &pieces, chunkName);
    if (!pieces.precompiled)
        return answer(state, status);
    lua_pop(state, 1);  // what the parser made of nothing
    return answer(state, refuse(state, chunkName));
}

}  // namespace gx
