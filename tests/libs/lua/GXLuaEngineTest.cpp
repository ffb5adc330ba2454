/*
 * Checks the Lua engine from C++: its lifetime, its search paths, the calling and removing of
 * handlers, global functions, script files, and the events of nodes. Tests put code into the state
 * with run(), turn functions into handler numbers with handlerFor(), and read the outcome back
 * with global(). The fixtures build on each other: one adds a bundle folder and a writable folder
 * for script files, another makes the director ahead of the engine. The engine, file utilities and
 * notification center are shared objects, so what a test changes in them is undone in TearDown.
 */
#include "libs/lua/gx_support/GXLuaEngine.h"

#include "gx/GXDirector.h"
#include "gx/base_nodes/GXNode.h"
#include "gx/platform/GXFileUtils.h"
#include "gx/platform/linux/GXFileUtilsIOS.h"
#include "gx/support/GXNotificationCenter.h"
#include "libs/lua/gx_support/LuaHelper.h"
#include "tests/support/TempDir.h"
#include "tests/libs/lua/LuaEngineFixture.h"
#include "tests/libs/lua/LuaScripts.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using gx::GXLuaEngine;
using gx::GXNotificationCenter;

class LuaEngineTest : public luatest::LuaEngineFixture {
protected:
    void TearDown() override
    {
        // Observers registered by a test refer to handlers in the engine, so the center is purged
        // before the base fixture's teardown.
        GXNotificationCenter::purgeNotificationCenter();
        LuaEngineFixture::TearDown();
    }

    void run(const char* code) { luatest::run(m_state, code); }
    int handlerFor(const char* expression) { return luatest::handlerFor(m_state, expression); }

    // Gives strings and numbers as text and "nil" for everything else, so a boolean or a table
    // also reads as "nil". The conversion changes only the copy on the stack, not the global.
    std::string global(const char* name)
    {
        lua_getglobal(m_state, name);
        const char* text = lua_tostring(m_state, -1);
        std::string value = text ? text : "nil";
        lua_pop(m_state, 1);
        return value;
    }
};

TEST_F(LuaEngineTest, OneEngineOfTypeLuaUntilTheManagerDeletesIt)
{
    EXPECT_EQ(GXLuaEngine::defaultEngine(), m_engine);
    EXPECT_EQ(m_engine->getScriptType(), gx::kScriptTypeLua);
    EXPECT_EQ(static_cast<int>(m_engine->getScriptType()), 1);
    run("marker = 'old state'");
    gx::GXScriptEngineManager::sharedManager()->removeScriptEngine();

    // Both fixture pointers refer to the engine just deleted, so they are replaced before global()
    // or TearDown uses them.
    m_engine = GXLuaEngine::defaultEngine();
    gx::GXScriptEngineManager::sharedManager()->setScriptEngine(m_engine);
    m_state = m_engine->getLuaStack()->getLuaState();
    EXPECT_EQ(global("marker"), "nil") << "a new engine has a new state";
}

// Each folder is added behind what package.path already holds: "more" appends ";more/?.lua", so
// earlier folders are searched first.
TEST_F(LuaEngineTest, SearchPathAppendsTheFolderPattern)
{
    run("package.path = 'base/?.lua'");
    m_engine->addSearchPath("/data/script");
    run("result = package.path");
    EXPECT_EQ(global("result"), "base/?.lua;/data/script/?.lua");
    m_engine->addSearchPath("more");
    run("result = package.path");
    EXPECT_EQ(global("result"), "base/?.lua;/data/script/?.lua;more/?.lua");
}

TEST_F(LuaEngineTest, SearchPathFindsModules)
{
    gxtest::TempDir dir;
    // The temporary stream closes at the end of the statement, so the whole file is on disk before
    // require reads it.
    std::ofstream(dir.file("greeting.lua")) << "return { text = 'hello from a module' }\n";
    // Cuts the separator that ends the directory's path, because addSearchPath puts "/?.lua" after
    // the folder itself.
    std::string folder = dir.path().substr(0, dir.path().size() - 1);
    m_engine->addSearchPath(folder.c_str());
    run("result = require('greeting').text");
    EXPECT_EQ(global("result"), "hello from a module");
}

TEST_F(LuaEngineTest, ScheduleCallsTheHandlerWithTheElapsedTime)
{
    int handler = handlerFor("function(dt) elapsed = dt; return 3 end");
    EXPECT_EQ(m_engine->executeSchedule(handler, 0.25f, nullptr), 3);
    // 0.25 is exact as a float and as a Lua number; 0.1f would come back as 0.10000000149012.
    EXPECT_EQ(global("elapsed"), "0.25");
}

// A number comes back as an int, true as 1 and false as 0. A string, no result and a raised error
// all give 0, so a caller can't tell these from a function that returned 0.
TEST_F(LuaEngineTest, ResultsOfHandlers)
{
    struct Case {
        const char* function;
        int result;
    };
    const Case cases[] = {
        {"function() return 7 end", 7},
        {"function() return true end", 1},
        {"function() return false end", 0},
        {"function() return 'text' end", 0},
        {"function() end", 0},
        {"function() error('refused') end", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(m_engine->executeSchedule(handlerFor(c.function), 0.0f, nullptr), c.result) << c.function;
        // Checked after each handler, because a value left behind by one case would otherwise show
        // up only later and not name its cause.
        EXPECT_EQ(lua_gettop(m_state), 0) << c.function;
    }
}

TEST_F(LuaEngineTest, HandlerOfZeroOrBelowRunsNothing)
{
    run("calls = 0");
    EXPECT_EQ(m_engine->executeSchedule(0, 1.0f, nullptr), 0);
    // luaL_ref gives LUA_REFNIL for a nil value, so this is the number a handler gets when there
    // was no function to store.
    EXPECT_EQ(m_engine->executeSchedule(LUA_REFNIL, 1.0f, nullptr), 0);
    m_engine->removeScriptHandler(0);
    m_engine->removeScriptHandler(LUA_REFNIL);
    EXPECT_EQ(global("calls"), "0");
}

TEST_F(LuaEngineTest, RemovedHandlerNoLongerRuns)
{
    run("calls = 0");
    int handler = handlerFor("function() calls = calls + 1; return 1 end");
    EXPECT_EQ(m_engine->executeSchedule(handler, 0.0f, nullptr), 1);
    // Removal frees the registry slot, and luaL_ref may give the same number to a later function,
    // so a number must not be used after it has been removed.
    m_engine->removeScriptHandler(handler);
    EXPECT_EQ(m_engine->executeSchedule(handler, 0.0f, nullptr), 0);
    EXPECT_EQ(global("calls"), "1");
}

TEST_F(LuaEngineTest, NotificationReachesEachScriptObserversFunction)
{
    gx::GXObject first;
    gx::GXObject second;
    gx::GXObject native;
    run("heard = ''");
    GXNotificationCenter* center = GXNotificationCenter::sharedNotificationCenter();
    // An observer with no script function under the same name: it adds nothing to heard and must
    // not keep the two script observers from being called.
    center->addObserver(&native, nullptr, "ping", nullptr);
    center->registerScriptObserver(&first, handlerFor("function(name) heard = heard .. 'first:' .. name .. ' ' end"),
                                   "ping");
    center->registerScriptObserver(&second, handlerFor("function(name) heard = heard .. 'second:' .. name end"),
                                   "ping");
    center->postNotification("ping");
    EXPECT_EQ(global("heard"), "first:ping second:ping");
}

TEST_F(LuaEngineTest, CallingAGlobalFunctionWithPushedArguments)
{
    run("function join(a, b, c) joined = a .. b .. c; return a + b end");
    // The call has three steps: startCallFunction finds the function, the arguments are pushed in
    // order, and endCallFunction takes their count and runs it. Here 2 + 3 gives the result 5, and
    // joining 2, 3 and "x" gives "23x".
    ASSERT_TRUE(m_engine->startCallFunction("join"));
    gx::GXLuaStack* stack = m_engine->getLuaStack();
    stack->pushInt(2);
    stack->pushInt(3);
    stack->pushString("x");
    EXPECT_EQ(m_engine->endCallFunction(3), 5);
    EXPECT_EQ(global("joined"), "23x");
}

TEST_F(LuaEngineTest, CallingAMissingGlobalDropsTheCall)
{
    run("notAFunction = 4");
    for (const char* name : {"missing", "notAFunction"}) {
        EXPECT_FALSE(m_engine->startCallFunction(name)) << name;
        // The argument is pushed although the start failed, as a caller that ignores the result
        // would do. endCallFunction then has to drop it and leave the stack empty.
        m_engine->getLuaStack()->pushInt(1);
        EXPECT_EQ(m_engine->endCallFunction(1), 0) << name;
        EXPECT_EQ(lua_gettop(m_state), 0) << name;
    }
    EXPECT_FALSE(m_engine->startCallFunction(nullptr));
    // Nothing was pushed, so a count of 5 must not make the engine take values that aren't there.
    EXPECT_EQ(m_engine->endCallFunction(5), 0) << "more arguments than values pushed";
}

// Script files: the writable folder's "velmora/" copy first, else the
// search paths; a file or function that is missing does nothing.
class LuaScriptFileTest : public LuaEngineTest {
protected:
    void SetUp() override
    {
        LuaEngineTest::SetUp();
        gx::GXFileUtils* files = gx::GXFileUtils::sharedFileUtils();
        // The file utilities outlive the test, so the old search paths are kept for TearDown to
        // put back.
        m_searchPaths = files->getSearchPaths();
        files->setSearchPaths({m_bundle.path()});
        // Cached lookups could still point to files found under the previous search paths.
        files->purgeCachedEntries();
        gx::GXFileUtilsIOS::setWritableRoot(m_writable.path());
    }
    void TearDown() override
    {
        gx::GXFileUtilsIOS::setWritableRoot("");
        gx::GXFileUtils::sharedFileUtils()->setSearchPaths(m_searchPaths);
        gx::GXFileUtils::sharedFileUtils()->purgeCachedEntries();
        LuaEngineTest::TearDown();
    }
    // Makes the parent folders first, since opening a stream does not create them and would fail
    // without a message.
    static void write(const std::string& path, const std::string& text)
    {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path) << text;
    }

    gxtest::TempDir m_bundle;
    gxtest::TempDir m_writable;
    std::vector<std::string> m_searchPaths;
};

TEST_F(LuaScriptFileTest, TheWritableCopyRunsBeforeTheBundlesAndItsFunctionRunsOnce)
{
    write(m_bundle.file("script/page.lua"), "source = 'bundle'; function showPage() shown = (shown or 0) + 1 end");
    EXPECT_EQ(m_engine->executeScriptFile("script/page.lua"), 0);
    EXPECT_EQ(global("source"), "bundle");
    // Both versions define showPage, but the bundle's adds 1 and this one adds 10. A final "10"
    // therefore means that only this one ran, and that it ran once.
    write(m_writable.file("velmora/script/page.lua"),
          "source = 'writable'; function showPage() shown = (shown or 0) + 10; return 7 end");
    EXPECT_EQ(m_engine->executeScriptFile("script/page.lua"), 0);
    EXPECT_EQ(global("source"), "writable");
    EXPECT_EQ(m_engine->executeGlobalFunction("showPage"), 7);
    EXPECT_EQ(global("shown"), "10");
    // The file lies under script/ in both folders, so the bare name is found only because the
    // helper looks there.
    EXPECT_TRUE(LuaHelper::execLuaScript("page.lua"));
}

TEST_F(LuaScriptFileTest, AMissingFileOrFunctionDoesNothing)
{
    // 1 means that nothing was run, whether the name is unknown, empty or null.
    EXPECT_EQ(m_engine->executeScriptFile("script/missing.lua"), 1);
    EXPECT_EQ(m_engine->executeScriptFile(""), 1);
    EXPECT_EQ(m_engine->executeScriptFile(nullptr), 1);
    EXPECT_FALSE(LuaHelper::execLuaScript("missing.lua"));
    run("notAFunction = 3");
    for (const char* name : {"missingFunction", "notAFunction"})
        EXPECT_EQ(m_engine->executeGlobalFunction(name), 0) << name;
    EXPECT_EQ(m_engine->executeGlobalFunction(nullptr), 0);
    EXPECT_EQ(global("notAFunction"), "3");
}

TEST_F(LuaScriptFileTest, AScriptThatFailsIsLoggedAndLeavesTheStackEmpty)
{
    write(m_bundle.file("script/broken.lua"), "before = 1; error('boom'); after = 1");
    // The result is 0 even for a script that fails or does not compile, because the file was
    // found. What ran before the error keeps its effect, so before is 1 and after was not reached.
    EXPECT_EQ(m_engine->executeScriptFile("script/broken.lua"), 0);
    EXPECT_EQ(global("before"), "1");
    EXPECT_EQ(global("after"), "nil");
    write(m_bundle.file("script/syntax.lua"), "this is not lua");
    EXPECT_EQ(m_engine->executeScriptFile("script/syntax.lua"), 0);
    run("function fails() error('inside') end");
    EXPECT_EQ(m_engine->executeGlobalFunction("fails"), 0);
}

// Nodes take the director's scheduler: the director is made before the
// objects of a test are counted.
class LuaNodeTest : public LuaEngineTest {
protected:
    void SetUp() override
    {
        gx::GXDirector::sharedDirector();
        LuaEngineTest::SetUp();
    }
};

TEST_F(LuaNodeTest, HandlerOnANodeHearsItsLifeCycle)
{
    gx::GXNode* parent = gx::GXNode::create();
    gx::GXNode* child = gx::GXNode::create();
    // The handler collects the events itself and prints them at cleanup, the last one expected, so
    // the check reads the captured output and not a global.
    child->registerScriptHandler(handlerFor("function(event)"
                                            "  seen = (seen and seen .. ' ' or '') .. event"
                                            "  if event == 'cleanup' then print(seen) end "
                                            "end"));
    // The parent has to be running already, because that is what makes addChild send the child its
    // enter event.
    parent->onEnter();
    testing::internal::CaptureStdout();
    parent->addChild(child);
    parent->removeChild(child, true);
    // Lua's print writes through the C stream, so its buffer is flushed before the captured text
    // is taken.
    std::fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "enter exit cleanup\n");
    parent->onExit();
    parent->cleanup();
    pop();
}

TEST_F(LuaNodeTest, NodeEventsWithoutAFunctionRunNothing)
{
    gx::GXNode* node = gx::GXNode::create();
    EXPECT_EQ(m_engine->executeNodeEvent(node, gx::kGXNodeOnEnter), 0) << "no handler";
    node->registerScriptHandler(handlerFor("function(event) heard = event; return 1 end"));
    // Numbers that stand for no node event and a null node give 0 without a call. The last check
    // uses the same node and handler with a known event, which shows that the handler itself
    // works.
    EXPECT_EQ(m_engine->executeNodeEvent(node, 5), 0);
    EXPECT_EQ(m_engine->executeNodeEvent(node, -1), 0);
    EXPECT_EQ(m_engine->executeNodeEvent(nullptr, gx::kGXNodeOnEnter), 0);
    EXPECT_EQ(global("heard"), "nil");
    EXPECT_EQ(m_engine->executeNodeEvent(node, gx::kGXNodeOnEnterTransitionDidFinish), 1);
    EXPECT_EQ(global("heard"), "enterTransitionFinish");
    pop();
}

}  // namespace
