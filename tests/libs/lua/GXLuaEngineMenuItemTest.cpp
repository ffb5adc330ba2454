// Tap handlers of menu items through the Lua engine.
#include "libs/lua/gx_support/GXLuaEngine.h"

#include "gx/cocoa/GXAutoreleasePool.h"
#include "gx/menu_nodes/GXMenuItem.h"
#include "tests/gx/director/DirectorFixture.h"

#include <lua.hpp>
#include <tolua++.h>

#include <string>

namespace {

using namespace gx;

// There is no SetUp, so a test chooses whether its menu items are made before or after install()
// puts the engine in place. That order decides whether a tap reaches Lua.
class LuaEngineMenuItemTest : public gxtest::DirectorTest {
protected:
    void TearDown() override
    {
        // Autoreleased items are let go while the engine is still there.
        GXPoolManager::sharedPoolManager()->pop();
        // m_state stays null until install() has run, and then there is no stack to check.
        if (m_state) {
            EXPECT_EQ(lua_gettop(m_state), 0) << "a call left values on the stack";
        }
        GXScriptEngineManager::sharedManager()->removeScriptEngine();
        gxtest::DirectorTest::TearDown();
    }
    void install()
    {
        GXLuaEngine* engine = GXLuaEngine::defaultEngine();
        GXScriptEngineManager::sharedManager()->setScriptEngine(engine);
        m_state = engine->getLuaStack()->getLuaState();
        ASSERT_EQ(luaL_dostring(m_state, "heard = {}"), 0);
    }
    int handlerFor(const char* expression)
    {
        const std::string chunk = std::string("return ") + expression;
        EXPECT_EQ(luaL_dostring(m_state, chunk.c_str()), 0);
        return luaL_ref(m_state, LUA_REGISTRYINDEX);
    }
    // Joins the heard table without emptying it, so a second call also returns the earlier
    // entries.
    std::string heard()
    {
        EXPECT_EQ(luaL_dostring(m_state, "joined = table.concat(heard, '|')"), 0);
        lua_getglobal(m_state, "joined");
        std::string text = lua_tostring(m_state, -1);
        lua_settop(m_state, 0);
        return text;
    }

    lua_State* m_state = nullptr;
};

const char* const kRecordTap =
    "function(tag, item) table.insert(heard, tag .. ' ' .. tolua.type(item)); last = item; return 1 end";

TEST_F(LuaEngineMenuItemTest, TheTapHandlerGetsTheTagAndTheItem)
{
    install();
    GXMenuItem* item = GXMenuItem::create();
    item->setTag(7);
    item->registerScriptTapHandler(handlerFor(kRecordTap));
    item->activate();
    EXPECT_EQ(heard(), "7 GXMenuItem");
    lua_getglobal(m_state, "last");
    EXPECT_EQ(tolua_tousertype(m_state, -1, nullptr), item);
    lua_settop(m_state, 0);

    // Neither an item without a handler nor a null item calls Lua: the text heard afterwards is
    // still the single entry from the tap above.
    EXPECT_EQ(GXLuaEngine::defaultEngine()->executeMenuItemEvent(GXMenuItem::create()), 0)
        << "no handler, nothing called";
    EXPECT_EQ(GXLuaEngine::defaultEngine()->executeMenuItemEvent(nullptr), 0);
    EXPECT_EQ(heard(), "7 GXMenuItem");
}

// Differs from the test above in its order: the item exists before the engine does. Registering a
// handler afterwards does not make up for that, and activate() calls nothing.
TEST_F(LuaEngineMenuItemTest, AnItemMadeWithoutAnEngineNeverCallsItsHandler)
{
    GXMenuItem* item = GXMenuItem::create();
    install();
    item->registerScriptTapHandler(handlerFor(kRecordTap));
    item->activate();
    EXPECT_EQ(heard(), "");
}

}  // namespace
