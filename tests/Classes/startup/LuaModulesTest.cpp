/*
 * Opens the two script modules in a fresh Lua state and tests them from Lua itself. Each check is
 * a chunk passed to run(), which turns the chunk's result or its error into text for comparison,
 * so the chunks join several values into one string. The xml tests cover the tree's shape, the
 * nesting limit and failures, and the last test covers opening a module twice.
 */
#include "libs/lua/gx_support/LuaProxy.h"
#include "libs/lua/gx_support/LuaXML_lib.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <string>

namespace {

class LuaModulesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        L = luaL_newstate();
        luaL_openlibs(L);
        luaopen_LuaProxy(L);
        luaopen_LuaXML_lib(L);
    }
    void TearDown() override { lua_close(L); }

    // Runs the chunk and answers its one text result.
    std::string run(const char* chunk)
    {
        const int top = lua_gettop(L);
        if (luaL_dostring(L, chunk) != 0) {
            // The message is copied before the stack is reset, because Lua may collect a string
            // once it is off the stack.
            std::string error = lua_tostring(L, -1);
            lua_settop(L, top);
            return "error: " + error;
        }
        // lua_tostring gives null for tables and booleans as well as for nil, so those also come
        // back as "nil" unless the chunk applies tostring first.
        std::string result = lua_tostring(L, -1) ? lua_tostring(L, -1) : "nil";
        lua_settop(L, top);
        return result;
    }

    lua_State* L = nullptr;
};

TEST_F(LuaModulesTest, XmlEvalGivesTheElementTree)
{
    EXPECT_EQ(lua_gettop(L), 0) << "opening the modules leaves the stack as it was";
    // Index 0 holds the element's name, attributes are string keys, and children and text count
    // from 1. The root has a card and a text element, so #t is 2.
    EXPECT_EQ(run("local t = xml.eval('<reply code=\"1300\"><card id=\"7\"/><text>hi</text></reply>')\n"
                  "return t[0] .. ' ' .. t.code .. ' ' .. t[1][0] .. ' ' .. t[1].id .. ' ' .. t[2][1] .. ' ' .. #t"),
              "reply 1300 card 7 hi 2");
    EXPECT_EQ(run("local t, message = xml.eval('<open>') return tostring(t) .. ' ' .. message"),
              "nil xml: not a well-formed document");
    // 256 levels is the deepest document accepted. 255 steps down from the root reach the
    // innermost element, which has no children.
    EXPECT_EQ(run("local deep = string.rep('<a>', 256) .. string.rep('</a>', 256)\n"
                  "local t = xml.eval(deep) for i = 1, 255 do t = t[1] end return t[0] .. ' ' .. #t"),
              "a 0");
    for (const char* depth : {"257", "50000"}) {
        SCOPED_TRACE(depth);
        EXPECT_EQ(run((std::string("local deep = string.rep('<a>', ") + depth + ") .. string.rep('</a>', " + depth +
                       ")\nlocal t, message = xml.eval(deep) return tostring(t) .. ' ' .. message")
                          .c_str()),
                  "nil xml: not a well-formed document");
    }
    EXPECT_NE(run("return xml.eval()").find("error:"), std::string::npos);
}

TEST_F(LuaModulesTest, TheToolkitTableExistsAndIsKept)
{
    EXPECT_EQ(run("return type(LuaProxy)"), "table");
    run("LuaProxy.mark = 'kept'");
    // Opening the module again must find the existing table. A newly made one would have lost the
    // mark.
    luaopen_LuaProxy(L);
    EXPECT_EQ(run("return LuaProxy.mark"), "kept");
}

}  // namespace
