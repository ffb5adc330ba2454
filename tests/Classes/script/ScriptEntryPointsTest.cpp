// The calls the home screen and the store make into the resources' scripts.
#include "Classes/home/CItemView.h"
#include "Classes/scene/sublayer/ISubMenu.h"
#include "Classes/script/ScriptEntryPoints.h"
#include "gx/platform/GXFileUtils.h"
#include "gx/platform/linux/GXFileUtilsIOS.h"
#include "tests/Classes/script/ScriptHost.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

// Each script records its call as "name(arguments)" with the argument types,
// so the count, order and kinds are all checked.
const char* const kRecorder =
    "function record(name, ...)\n"
    "  local parts = {}\n"
    "  for i = 1, select('#', ...) do\n"
    "    local v = select(i, ...)\n"
    "    local kind = tolua.type(v)\n"
    "    parts[#parts + 1] = (kind == 'number' or kind == 'string') and (kind .. ':' .. tostring(v)) or kind\n"
    "  end\n"
    "  calls = (calls or '') .. name .. '(' .. table.concat(parts, ',') .. ')'\n"
    "end\n";

// Gives each test its own downloads and bundle folders and a fresh script host. The search paths
// and writable root belong to the shared file utilities, so they are changed for one test and put
// back after it.
class ScriptEntryPointsTest : public testing::Test {
protected:
    void SetUp() override
    {
        files = gx::GXFileUtils::sharedFileUtils();
        searchPaths = files->getSearchPaths();
        files->setSearchPaths({bundle.path()});
        // Found paths are cached, so without the purge a lookup could still answer from the
        // earlier search paths.
        files->purgeCachedEntries();
        gx::GXFileUtilsIOS::setWritableRoot(writable.path());
        host = new scripttest::ScriptHost();
        // The recorder only defines a global function and returns nothing, which run reports as
        // "nil"; a syntax error would give "error: " and stop the test here.
        ASSERT_EQ(host->run(kRecorder), "nil");
    }
    void TearDown() override
    {
        delete host;
        gx::GXFileUtilsIOS::setWritableRoot("");
        files->setSearchPaths(searchPaths);
        files->purgeCachedEntries();
    }
    // A script in the downloads (searched first) or in the bundle.
    void writeScript(const std::string& name, const std::string& text, bool downloaded = true)
    {
        // The same name maps to two places: script/moraView.lua becomes
        // velmora/script/moraView.lua under the writable root, or script/moraView.lua directly in
        // the bundle.
        const std::string path = downloaded ? writable.file("velmora/" + name) : bundle.file(name);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path) << text;
        // A file looked up before it was written, or since replaced, must be searched for afresh.
        files->purgeCachedEntries();
    }
    // Gives "nil" when nothing has been recorded since the global was last cleared.
    std::string calls() { return host->run("return calls"); }

    gxtest::TempDir writable;
    gxtest::TempDir bundle;
    gx::GXFileUtils* files = nullptr;
    std::vector<std::string> searchPaths;
    scripttest::ScriptHost* host = nullptr;
};

TEST_F(ScriptEntryPointsTest, EachCallRunsItsFileThenItsFunctionWithTheArgumentsInOrder)
{
    // These objects serve only as arguments whose handle type is recorded, so they are never
    // initialised. The test holds their references until the releases at the end.
    ISubMenu* home = new ISubMenu();
    ISubView* store = new ISubView();
    CItemView* cell = new CItemView();
    // The recorded text shows both kind and order: ShowMoraView(768, 870) must give
    // "number:768,number:870", and an engine object shows the type name its handle was pushed
    // with.
    const struct {
        const char* file;
        const char* function;
        std::function<void()> call;
        const char* recorded;
    } cases[] = {
        {"script/MenuBtnsView.lua", "InitMenuBtnsView", [&] { ScriptEntryPoints::InitMenuBtnsView(home); },
         "InitMenuBtnsView(ISubMenu)"},
        {"script/moraView.lua", "ShowMoraView", [] { ScriptEntryPoints::ShowMoraView(768, 870); },
         "ShowMoraView(number:768,number:870)"},
        {"script/VipListView.lua", "InitVipListView", [&] { ScriptEntryPoints::InitVipListView(store); },
         "InitVipListView(ISubView)"},
        {"script/switchCountry.lua", "ShowSwitchCountryDialog",
         [&] { ScriptEntryPoints::ShowSwitchCountryDialog(14, cell); }, "ShowSwitchCountryDialog(number:14,CItemView)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.function);
        // The recorder appends to this global, so without the reset a case would also see the
        // calls of those before it.
        host->run("calls = nil");
        // The file only defines the function. A record therefore proves that the entry point ran
        // the file and then made the call itself.
        writeScript(c.file, std::string("function ") + c.function + "(...) record('" + c.function + "', ...) end\n");
        c.call();
        EXPECT_EQ(calls(), c.recorded);
    }
    home->release();
    store->release();
    cell->release();
}

TEST_F(ScriptEntryPointsTest, TheMessageCountGoesAsTextToAFunctionAlreadyDefined)
{
    // No script file is written in this test: the entry point depends only on whether the global
    // function exists. The integer 3 has to arrive as a string, hence "string:3" and not
    // "number:3".
    ScriptEntryPoints::SetMessageCount(3);
    EXPECT_EQ(calls(), "nil") << "no function yet: nothing";
    ASSERT_EQ(host->run("function SetMessageCount(...) record('SetMessageCount', ...) end"), "nil");
    ScriptEntryPoints::SetMessageCount(3);
    EXPECT_EQ(calls(), "SetMessageCount(string:3)");
}

TEST_F(ScriptEntryPointsTest, AMissingFileOrFunctionCallsNothing)
{
    // A function defined earlier is not called when its file is missing.
    ASSERT_EQ(host->run("function ShowMoraView(...) record('ShowMoraView', ...) end"), "nil");
    ScriptEntryPoints::ShowMoraView(1, 2);
    EXPECT_EQ(calls(), "nil");
    // A file without the function.
    writeScript("script/MenuBtnsView.lua", "defined = 1\n");
    ISubMenu* home = new ISubMenu();
    ScriptEntryPoints::InitMenuBtnsView(home);
    home->release();
    EXPECT_EQ(calls(), "nil");
    EXPECT_EQ(host->run("return defined"), "1") << "the file ran";
}

TEST_F(ScriptEntryPointsTest, TheTopUpScriptRunsFromTheDownloadsFirstThenTheBundle)
{
    // Both entry points are tried against each place. Only one copy exists in a case, so the value
    // of ran tells where the script was read from.
    const struct {
        bool downloaded;
        std::function<void()> call;
    } cases[] = {
        {true, [] { ScriptEntryPoints::RunTopUp(); }},
        {true, [] { ScriptEntryPoints::RunTopUpFile(); }},
        {false, [] { ScriptEntryPoints::RunTopUp(); }},
        {false, [] { ScriptEntryPoints::RunTopUpFile(); }},
    };
    int run = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(run);
        // Both places are emptied first. Otherwise the downloaded copy from the second case would
        // still be found in the third, which expects the bundle's.
        std::filesystem::remove_all(writable.file("velmora"));
        std::filesystem::remove_all(bundle.file("script"));
        writeScript("script/business_proxy/purchase_business.lua",
                    std::string("ran = '") + (c.downloaded ? "downloaded" : "bundle") + "'\n", c.downloaded);
        // Cleared so that a call which runs nothing cannot pass on the value left by the previous
        // case.
        host->run("ran = nil");
        c.call();
        EXPECT_EQ(host->run("return ran"), c.downloaded ? "downloaded" : "bundle");
        ++run;
    }
    // The last case left just the bundle's copy, so removing it leaves neither. The purge is
    // explicit here because writeScript, which otherwise does it, is not called.
    std::filesystem::remove_all(bundle.file("script"));
    files->purgeCachedEntries();
    host->run("ran = nil");
    ScriptEntryPoints::RunTopUp();
    ScriptEntryPoints::RunTopUpFile();
    EXPECT_EQ(host->run("return ran"), "nil") << "no script: nothing";
}

}  // namespace
