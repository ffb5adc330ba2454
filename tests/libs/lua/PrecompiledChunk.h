#ifndef TESTS_LIBS_LUA_PRECOMPILEDCHUNK_H
#define TESTS_LIBS_LUA_PRECOMPILEDCHUNK_H

#include <lua.hpp>

#include <string>

namespace luatest {

// The code compiled and dumped by a plain state of its own, as string.dump
// or luac would give it.
inline std::string PrecompiledChunk(const char* code)
{
    lua_State* plain = luaL_newstate();
    std::string bytes;
    if (luaL_loadstring(plain, code) == 0) {
        lua_dump(
            plain,
            [](lua_State*, const void* data, size_t size, void* out) {
                static_cast<std::string*>(out)->append(static_cast<const char*>(data), size);
                return 0;
            },
            &bytes);
    }
    lua_close(plain);
    return bytes;
}

}  // namespace luatest

#endif
