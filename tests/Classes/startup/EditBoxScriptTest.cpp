// An edit box's events reach a real Lua handler, in order, with the box.
#include "extensions/GUI/GXControlExtension/GXScale9Sprite.h"
#include "extensions/GUI/GXEditBox/GXEditBox.h"
#include "gx/cocoa/GXAutoreleasePool.h"
#include "gx/platform/linux/GXNativeView.h"
#include "libs/lua/gx_support/GXLuaEngine.h"
#include "tests/gx/director/DirectorFixture.h"

#include <lua.hpp>

#include <string>

namespace {

using namespace gx;
using namespace gx::extension;

// Runs an edit box in a live scene with a real Lua engine. Tests act through touchDownAction() and
// key(), the handler records what it hears in the Lua global heard, and global() reads that back.
class EditBoxScriptTest : public gxtest::DirectorTest {
protected:
    void SetUp() override
    {
        gxtest::DirectorTest::SetUp();
        GXPoolManager::sharedPoolManager()->push();
        m_director->setProjection(kGXDirectorProjection2D);
        engine = GXLuaEngine::defaultEngine();
        GXScriptEngineManager::sharedManager()->setScriptEngine(engine);
        state = engine->getLuaStack()->getLuaState();
        scene = GXScene::create();
        m_director->runWithScene(scene);
        m_director->mainLoop();
    }
    void TearDown() override
    {
        // Checked first, while the Lua state still exists.
        EXPECT_EQ(lua_gettop(state), 0) << "a call left values on the stack";
        GXPoolManager::sharedPoolManager()->pop();
        // The director is purged before the engine is removed, because a box refers to its handler
        // by a number in that engine's Lua registry.
        purgeDirector();
        refresh(30);
        GXScriptEngineManager::sharedManager()->removeScriptEngine();
        gxtest::DirectorTest::TearDown();
    }
    // A failed ASSERT leaves just this function, not the calling test. After a good run the stack
    // is cleared of whatever the code returned, as TearDown expects it empty.
    void run(const char* code)
    {
        ASSERT_EQ(luaL_dostring(state, code), 0) << lua_tostring(state, -1);
        lua_settop(state, 0);
    }
    std::string global(const char* name)
    {
        lua_getglobal(state, name);
        // Copied before the pop, which may let Lua free the text; a missing global reads as (nil).
        std::string text = lua_tostring(state, -1) ? lua_tostring(state, -1) : "(nil)";
        lua_pop(state, 1);
        return text;
    }
    void key(GXPlatformEvent::Type type, const char* text = "")
    {
        GXPlatformEvent event;
        event.type = type;
        event.text = text;
        EXPECT_TRUE(GXNativeView::sharedNativeView()->handleEvent(event));
    }

    GXLuaEngine* engine = nullptr;
    lua_State* state = nullptr;
    GXScene* scene = nullptr;
};

TEST_F(EditBoxScriptTest, EventsReachTheHandlerInOrderWithTheBox)
{
    GXEditBox* box = GXEditBox::create(GXSize(40, 20), GXScale9Sprite::create());
    ASSERT_TRUE(box);
    box->setPosition(GXPoint(32, 40));
    scene->addChild(box);
    engine->getLuaStack()->pushGXObject(box, "GXEditBox");
    lua_setglobal(state, "theBox");
    // A '+' marks an event whose sender is the very box stored in theBox, a '?' another sender.
    run("heard = ''\n"
        "function onEditBox(event, sender)\n"
        "  heard = heard .. event .. (sender == theBox and '+' or '?') .. ' '\n"
        "end");
    lua_getglobal(state, "onEditBox");
    // luaL_ref takes the function off the stack and returns its registry number, which is what the
    // box is given.
    box->registerScriptEditBoxHandler(luaL_ref(state, LUA_REGISTRYINDEX));

    box->touchDownAction(box, GXControlEventTouchUpInside);
    key(GXPlatformEvent::Type::Text, "n");
    key(GXPlatformEvent::Type::Text, "i");
    key(GXPlatformEvent::Type::Return);
    // One began for the touch, one changed for each letter, then ended before return.
    EXPECT_EQ(global("heard"), "began+ changed+ changed+ ended+ return+ ");
    EXPECT_STREQ(box->getText(), "ni");
}

TEST_F(EditBoxScriptTest, AHandlerThatRemovesTheBoxOnReturnIsSafe)
{
    GXEditBox* box = GXEditBox::create(GXSize(40, 20), GXScale9Sprite::create());
    ASSERT_TRUE(box);
    scene->addChild(box);
    run("heard = ''\n"
        "function onEditBox(event, sender)\n"
        "  heard = heard .. event .. ' '\n"
        "  if event == 'ended' then removeBox() end\n"
        "end");
    // Static, because a lambda that captures cannot be turned into the plain function pointer Lua
    // needs.
    static GXEditBox* s_box;
    s_box = box;
    lua_pushcfunction(state, [](lua_State*) -> int {
        s_box->removeFromParentAndCleanup(true);
        return 0;
    });
    lua_setglobal(state, "removeBox");
    lua_getglobal(state, "onEditBox");
    box->registerScriptEditBoxHandler(luaL_ref(state, LUA_REGISTRYINDEX));
    // Only the scene holds the box from here on.
    GXPoolManager::sharedPoolManager()->pop();
    // The pop released create()'s own hold on the box; this new pool is the one TearDown pops.
    GXPoolManager::sharedPoolManager()->push();

    box->touchDownAction(box, GXControlEventTouchUpInside);
    key(GXPlatformEvent::Type::Return);
    // The box is removed during ended but must live long enough to send return.
    EXPECT_EQ(global("heard"), "began ended return ");
    EXPECT_EQ(GXNativeView::sharedNativeView()->firstResponderField(), nullptr);
}

}  // namespace
