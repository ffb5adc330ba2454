// The script class CSumTest, made and used from Lua.
#include "Classes/utils/CSumTest.h"
#include "Classes/utils/CSumTestLua.h"

#include <gtest/gtest.h>
#include <lua.hpp>
#include <tolua++.h>

#include <string>

namespace {

// Gives each test a Lua state of its own, so objects and globals left by one chunk cannot reach
// another test.
class CSumTestLuaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        L = luaL_newstate();
        luaL_openlibs(L);
        // tolua's own tables must exist before the class is registered, so this comes before
        // tolua_CSumTest_open.
        tolua_open(L);
        tolua_CSumTest_open(L);
    }
    void TearDown() override { lua_close(L); }

    // The chunk's one result as text, or "error: " and the message.
    std::string run(const char* chunk)
    {
        const int top = lua_gettop(L);
        std::string result;
        if (luaL_dostring(L, chunk) != 0)
            result = std::string("error: ") + lua_tostring(L, -1);
        else
            result = lua_tostring(L, -1) ? lua_tostring(L, -1) : "nil";
        // Resets the stack only after the text is copied. This also drops extra results, so the
        // stack is level after a failed chunk too.
        lua_settop(L, top);
        return result;
    }

    lua_State* L = nullptr;
};

TEST_F(CSumTestLuaTest, EachWayOfMakingOneSums)
{
    // An object from new is deleted by the script, while new_local and the plain call leave it to
    // the collector.
    EXPECT_EQ(run("local o = CSumTest:new(2, 3) local s = o:sum() o:delete() return s"), "5");
    EXPECT_EQ(run("return CSumTest:new_local(2, 3):sum()"), "5");
    EXPECT_EQ(run("return CSumTest(2, 3):sum()"), "5");
    EXPECT_EQ(lua_gettop(L), 0);
}

TEST_F(CSumTestLuaTest, SumsAndArgumentsWrapAt32Bits)
{
    const struct {
        const char* chunk;
        // Worked from the low 32 bits: 4294967298 is 2^32 + 2 and gives 2, and -4294967295 + 2^32
        // gives 1. Fractions are cut towards zero, so 2.9 and -2.9 become 2 and -2. Infinity and
        // NaN count as 0, which leaves the 5.
        const char* sum;
    } cases[] = {
        {"return CSumTest(2147483647, 1):sum()", "-2147483648"},
        {"return CSumTest(-2147483648, -1):sum()", "2147483647"},
        {"return CSumTest(4294967298, 0):sum()", "2"},
        {"return CSumTest(-4294967295, 0):sum()", "1"},
        {"return CSumTest(2.9, -2.9):sum()", "0"},
        {"return CSumTest(1/0, 5):sum()", "5"},
        {"return CSumTest(0/0, 5):sum()", "5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(run(c.chunk), c.sum) << c.chunk;
    // Tests the class without Lua: the sum 4294967294 wraps to 4294967294 - 2^32 = -2.
    EXPECT_EQ(CSumTest(2147483647, 2147483647).sum(), -2);
}

TEST_F(CSumTestLuaTest, WrongArgumentsRaiseAScriptErrorNamingTheFunction)
{
    const struct {
        const char* chunk;
        // The function the message must name. The plain call CSumTest(1, 2, 3) is reported as
        // new_local, the function that does its work.
        const char* names;
    } cases[] = {
        {"return CSumTest:new('a', 3)", "function 'new'"},
        {"return CSumTest:new_local(1)", "function 'new_local'"},
        {"return CSumTest(1, 2, 3)", "function 'new_local'"},
        {"return CSumTest.sum({})", "function 'sum'"},
        {"return CSumTest.delete(5)", "function 'delete'"},
    };
    for (const auto& c : cases) {
        const std::string result = run(c.chunk);
        // Searching backwards from position 0 matches only at the start, so this asks whether the
        // result begins with "error: ".
        EXPECT_EQ(result.rfind("error: ", 0), 0u) << c.chunk;
        EXPECT_NE(result.find(c.names), std::string::npos) << c.chunk << ": " << result;
    }
}

// Once deleted, the handle no longer leads to an object, so a second delete or a sum raises a
// script error and does not touch freed memory. The later chunks check the same for the collector
// and for a new object made after a deletion.
TEST_F(CSumTestLuaTest, ADeletedObjectIsAnEmptyHandleNeverFreedTwice)
{
    // The chunk ends at the second delete. The first must succeed, or the error would not be about
    // an invalid self.
    const std::string twice = run("local o = CSumTest:new(1, 2) o:delete() o:delete()");
    EXPECT_NE(twice.find("invalid 'self' in function 'delete'"), std::string::npos) << twice;
    const std::string used = run("local o = CSumTest:new(1, 2) o:delete() return o:sum()");
    EXPECT_NE(used.find("invalid 'self' in function 'sum'"), std::string::npos) << used;
    // A collected object deleted by hand is not freed again by the collector.
    EXPECT_EQ(run("local o = CSumTest(1, 2) o:delete() o = nil collectgarbage() return 'ok'"), "ok");
    // A new object, maybe at the old one's address, gets a handle of its own.
    EXPECT_EQ(run("local a = CSumTest:new(1, 1) a:delete()\n"
                  "local b = CSumTest:new(2, 2) local s = b:sum() b:delete()\n"
                  "return tostring(a ~= b) .. ' ' .. s"),
              "true 4");
}

}  // namespace
