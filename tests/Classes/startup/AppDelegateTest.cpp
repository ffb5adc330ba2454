/*
 * Checks helpers of the application start: the design size for a screen, the order of the search
 * paths, and the lookup of a text by its key. The search path test works on shared objects, so it
 * saves the bundle root and the search paths, points them at temporary folders and puts them back
 * at the end.
 */
#include "Classes/AppDelegate.h"
#include "gx/platform/linux/GXBundle.h"
#include "gx/platform/linux/GXFileUtilsIOS.h"
#include "libs/lua/gx_support/GXLuaEngine.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using gx::GXSize;

TEST(AppDelegateTest, DesignResolutionFollowsTheScreensShape)
{
    struct Case {
        GXSize screen;
        GXSize design;
    };
    // A height above 1.5 times the width gives a width of 686 and a height in proportion: 320 x
    // 568 has a ratio of 1.775, and 686 * 1.775 = 1217.65. Other shapes, and the empty screen that
    // has no ratio, get 768 x 1024.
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

// Writes the path as the content. The unnamed stream closes at the end of its statement, so the
// file is complete when the function returns.
void writeFile(const std::string& path)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path) << path;
}

TEST(AppDelegateTest, SearchPathsPutTheDownloadsAroundTheBundle)
{
    gxtest::TempDir dir;
    gxtest::TempDir bundle;
    const std::string previousRoot = gx::GXBundle::root();
    gx::GXFileUtilsIOS::setBundleRoot(bundle.path());
    gx::GXFileUtilsIOS::setWritableRoot(dir.path());
    gx::GXFileUtils* files = gx::GXFileUtils::sharedFileUtils();
    const std::vector<std::string> previous = files->getSearchPaths();
    // Starts from the bundle root alone, so the whole list can be compared below.
    files->setSearchPaths({""});

    gx::GXLuaEngine* engine = gx::GXLuaEngine::defaultEngine();
    lua_State* L = engine->getLuaStack()->getLuaState();
    lua_getglobal(L, "package");
    lua_getfield(L, -1, "path");
    const std::string enginePath = lua_tostring(L, -1);
    lua_pop(L, 2);

    AppDelegate::configureSearchPaths(engine);
    const std::string w = dir.path();
    // The downloads are absolute folders; "" (the bundle root) and "script/"
    // stay relative to the bundle.
    EXPECT_EQ(files->getSearchPaths(),
              (std::vector<std::string>{w + "velmora/script/", w + "velmora/", "", "script/",
                                        w + "velmora_res/script/", w + "velmora_res/"}));

    // What the two bundle entries find: the bundle root, then its script folder.
    writeFile(bundle.file("in-bundle.txt"));
    writeFile(bundle.file("script/in-script.lua"));
    writeFile(bundle.file("script/in-both.lua"));
    writeFile(bundle.file("in-both.lua"));
    // A second in-script.lua in the downloads, which the copy in the bundle's script folder must
    // win over.
    writeFile(w + "velmora_res/in-script.lua");
    // Earlier lookups may be cached, and the files were written after the paths were set.
    files->purgeCachedEntries();
    EXPECT_EQ(files->fullPathForFilename("in-bundle.txt"), bundle.file("in-bundle.txt"));
    EXPECT_EQ(files->fullPathForFilename("in-script.lua"), bundle.file("script/in-script.lua"))
        << "the bundle's script folder comes before the resource downloads";
    EXPECT_EQ(files->fullPathForFilename("in-both.lua"), bundle.file("in-both.lua"))
        << "the bundle root comes before its script folder";

    // Three of the six folders, the script ones, are added to package.path. /?.lua is joined to
    // names that already end in a slash, hence the double slash.
    lua_getglobal(L, "package");
    lua_getfield(L, -1, "path");
    EXPECT_EQ(std::string(lua_tostring(L, -1)), enginePath + ";" + w + "velmora/script//?.lua;script//?.lua;" + w +
                                                    "velmora_res/script//?.lua");
    lua_pop(L, 2);

    delete engine;
    files->setSearchPaths(previous);
    files->purgeCachedEntries();
    gx::GXFileUtilsIOS::setWritableRoot("");
    gx::GXFileUtilsIOS::setBundleRoot(previousRoot);
}

TEST(AppDelegateTest, LocalizedStringReadsTheBundlesTexts)
{
    std::string text = "left over";
    LocalizedString("buttonClose", text);
    EXPECT_EQ(text, "Close");
    // A key without a text clears the string; it does not keep Close from the call before.
    LocalizedString("no such key", text);
    EXPECT_EQ(text, "");
}

}  // namespace
