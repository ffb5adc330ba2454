#include "Classes/AppDelegate.h"
#include "gx/platform/linux/GXFileUtilsIOS.h"
#include "libs/lua/gx_support/GXLuaEngine.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <lua.hpp>

namespace {

using gx::GXSize;

TEST(AppDelegateTest, DesignResolutionFollowsTheScreensShape)
{
    struct Case {
        GXSize screen;
        GXSize design;
    };
    const Case cases[] = {
        {GXSize(320, 480), GXSize(768, 1024)},  // exactly 1.5: not tall
        {GXSize(320, 568), GXSize(686, 686.0f * 568 / 320)},
        {GXSize(768, 1024), GXSize(768, 1024)},
        {GXSize(640, 1136), GXSize(686, 686.0f * 1136 / 640)},
        {GXSize(720, 1280), GXSize(686, 686.0f * 1280 / 720)},
        {GXSize(0, 0), GXSize(768, 1024)},
    };
    for (const Case& c : cases) {
        const GXSize design = AppDelegate::designSizeForScreen(c.screen);
        EXPECT_FLOAT_EQ(design.width, c.design.width) << c.screen.width << " x " << c.screen.height;
        EXPECT_FLOAT_EQ(design.height, c.design.height) << c.screen.width << " x " << c.screen.height;
    }
    EXPECT_NEAR(AppDelegate::designSizeForScreen(GXSize(320, 568)).height, 1217.65f, 0.01f);
}

TEST(AppDelegateTest, SearchPathsPutTheDownloadsAroundTheBundle)
{
    gxtest::TempDir dir;
    gx::GXFileUtilsIOS::setWritableRoot(dir.path());
    gx::GXFileUtils* files = gx::GXFileUtils::sharedFileUtils();
    const std::vector<std::string> previous = files->getSearchPaths();
    files->setSearchPaths({""});

    gx::GXLuaEngine* engine = gx::GXLuaEngine::defaultEngine();
    lua_State* L = engine->getLuaStack()->getLuaState();
    lua_getglobal(L, "package");
    lua_getfield(L, -1, "path");
    const std::string enginePath = lua_tostring(L, -1);
    lua_pop(L, 2);

    AppDelegate::configureSearchPaths(engine);
    const std::string w = dir.path();
    std::vector<std::string> expected = {w + "velmora/script/", w + "velmora/", "", "script/",
                                         w + "velmora_res/script/", w + "velmora_res/"};
    std::vector<std::string> paths = files->getSearchPaths();
    // The file utilities keep their entries as absolute folders.
    ASSERT_EQ(paths.size(), expected.size());
    for (size_t i = 0; i < paths.size(); ++i)
        EXPECT_NE(paths[i].find(expected[i]), std::string::npos) << i << ": " << paths[i];
    EXPECT_EQ(paths[0], expected[0]);
    EXPECT_EQ(paths[1], expected[1]);
    EXPECT_EQ(paths[4], expected[4]);
    EXPECT_EQ(paths[5], expected[5]);

    lua_getglobal(L, "package");
    lua_getfield(L, -1, "path");
    EXPECT_EQ(std::string(lua_tostring(L, -1)), enginePath + ";" + w + "velmora/script//?.lua;script//?.lua;" + w +
                                                    "velmora_res/script//?.lua");
    lua_pop(L, 2);

    delete engine;
    files->setSearchPaths(previous);
    gx::GXFileUtilsIOS::setWritableRoot("");
}

TEST(AppDelegateTest, LocalizedStringReadsTheBundlesTexts)
{
    std::string text = "left over";
    LocalizedString("buttonClose", text);
    EXPECT_EQ(text, "关闭");
    LocalizedString("no such key", text);
    EXPECT_EQ(text, "");
}

}  // namespace
