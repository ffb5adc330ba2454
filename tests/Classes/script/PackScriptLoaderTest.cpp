/*
 * Checks how require finds a script through the searcher added to the Lua engine: in the folders
 * of the search paths first, then in the pack behind s_tableZipReader. The fixture points the
 * search paths at a temporary folder and the reader at a test pack; the tests then run chunks and
 * compare the result or error text. Search paths and reader are shared by the process, so SetUp
 * keeps the old ones and TearDown puts them back. Modules that are absent, broken or precompiled
 * must fail with an error that names them.
 */
#include "Classes/script/PackScriptLoader.h"

#include "gx/platform/GXFileUtils.h"
#include "libs/gamedata/src/TableZipArchive.h"
#include "libs/io/src/CPackPatchReader.h"
#include "libs/lua/gx_support/GXLuaEngine.h"
#include "tests/Classes/script/ScriptHost.h"
#include "tests/libs/lua/PrecompiledChunk.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace scripttest {
namespace {

// The game's searcher installed as the application delegate installs it,
// a folder of the search paths and a table pack that holds modules too.
class PackScriptLoaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gx::GXFileUtils* files = gx::GXFileUtils::sharedFileUtils();
        m_searchPaths = files->getSearchPaths();
        files->setSearchPaths({m_folder.path()});
        // Lookups cached under the old paths would otherwise still answer.
        files->purgeCachedEntries();
        gx::GXLuaEngine::defaultEngine()->addLuaLoader(&PackScriptLoader::searcher);
        m_pack = new CPackPatchReader(VELMORA_SCRIPT_PACK, true, false);
        m_previous = s_tableZipReader;
        s_tableZipReader = m_pack;
    }
    void TearDown() override
    {
        // Restored before the drop, so the global does not point at a reader that is gone.
        s_tableZipReader = m_previous;
        m_pack->drop();
        gx::GXFileUtils::sharedFileUtils()->setSearchPaths(m_searchPaths);
        gx::GXFileUtils::sharedFileUtils()->purgeCachedEntries();
    }

    ScriptHost m_host;
    gxtest::TempDir m_folder;
    CPackPatchReader* m_pack = nullptr;
    CPackPatchReader* m_previous = nullptr;
    std::vector<std::string> m_searchPaths;
};

TEST_F(PackScriptLoaderTest, AModuleThatLivesOnlyInThePackIsRequired)
{
    EXPECT_EQ(m_host.run("return require('packed.tool').text"), "from the pack");
    // Tables compare by identity, so a second load would give a different one.
    EXPECT_EQ(m_host.run("return package.loaded['packed.tool'] == require('packed.tool')"), "true") << "loaded once";
}

TEST_F(PackScriptLoaderTest, TheSearchPathsComeBeforeThePack)
{
    // The temporary stream closes at the end of the statement, so the file is complete before
    // require reads it.
    std::ofstream(m_folder.file("shadowed.lua")) << "return 'from the search paths'";
    EXPECT_EQ(m_host.run("return require('shadowed')"), "from the search paths");
}

TEST_F(PackScriptLoaderTest, AModuleNowhereOrBrokenFailsWithItsName)
{
    const std::string missing = m_host.run("return require('nowhere')");
    EXPECT_NE(missing.find("module 'nowhere' not found"), std::string::npos) << missing;
    // The searcher's own line, which require adds to its message.
    EXPECT_NE(missing.find("no module 'nowhere' in the search paths or the pack"), std::string::npos) << missing;
    const std::string broken = m_host.run("return require('broken')");
    EXPECT_NE(broken.find("error loading module 'broken'"), std::string::npos) << broken;
    // This host has not loaded packed.tool yet, so package.loaded cannot answer for the pack.
    s_tableZipReader = nullptr;
    EXPECT_NE(m_host.run("return require('packed.tool')").find("not found"), std::string::npos)
        << "without an open pack";
}

TEST_F(PackScriptLoaderTest, APrecompiledModuleIsRefused)
{
    std::ofstream(m_folder.file("dumped.lua"), std::ios::binary) << luatest::PrecompiledChunk("ran = true");
    testing::internal::CaptureStdout();
    const std::string result = m_host.run("return require('dumped')");
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "GX: script dumped.lua refused: precompiled chunks are not loaded\n");
    EXPECT_NE(result.find("error loading module 'dumped'"), std::string::npos) << result;
    // The chunk would have set this global, so nil proves it did not run.
    EXPECT_EQ(m_host.run("return ran"), "nil");
}

}  // namespace
}  // namespace scripttest
