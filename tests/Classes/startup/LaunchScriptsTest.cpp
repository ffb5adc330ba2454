// What the launch gives the scripts.
#include "Classes/AppDelegate.h"
#include "gx/script_support/GXScriptSupport.h"
#include "libs/lua/gx_support/GXLuaEngine.h"
#include "tests/gx/director/DirectorFixture.h"

#include <lua.hpp>

namespace {

// The tests launch the application themselves, so there is no SetUp; TearDown removes the script
// engine before the director goes.
class LaunchScriptsTest : public gxtest::DirectorTest {
protected:
    void TearDown() override
    {
        gx::GXScriptEngineManager::sharedManager()->removeScriptEngine();
        gxtest::DirectorTest::TearDown();
    }
};

TEST_F(LaunchScriptsTest, TheScriptClassCSumTestIsRegistered)
{
    AppDelegate application;
    application.applicationDidFinishLaunching();
    lua_State* L = gx::GXLuaEngine::defaultEngine()->getLuaStack()->getLuaState();
    // Constructor and method are both called from script: 2 + 3 gives 5.
    ASSERT_EQ(luaL_dostring(L, "return CSumTest(2, 3):sum()"), 0) << lua_tostring(L, -1);
    EXPECT_EQ(lua_tointeger(L, -1), 5);
    lua_settop(L, 0);
}

TEST_F(LaunchScriptsTest, TheGamesBindingsAreOpenWithTheToolkitTable)
{
    AppDelegate application;
    application.applicationDidFinishLaunching();
    lua_State* L = gx::GXLuaEngine::defaultEngine()->getLuaStack()->getLuaState();
    // A missing class or constant would raise an error, and a missing function would show as nil.
    // The expected text is one table, five functions, then the constants 3 and 6.
    const char* chunk = "return type(LuaProxy) .. type(CTradeMgr.GetStatus) .. type(GXHttpClient.send) .. "
                        "type(CPlayerDataMgr.SavePlayerData) .. type(CGameObjElement.GetNinjaIcon) .. "
                        "type(GetMainMenu) .. E_GAMEGROUPVIEW .. e_obj_count";
    ASSERT_EQ(luaL_dostring(L, chunk), 0) << lua_tostring(L, -1);
    EXPECT_STREQ(lua_tostring(L, -1), "tablefunctionfunctionfunctionfunctionfunction36");
    lua_settop(L, 0);
}

}  // namespace
