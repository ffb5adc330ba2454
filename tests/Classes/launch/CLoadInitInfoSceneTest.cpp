/*
 * Drives the loader that follows the login through its five requests against a fake server, until
 * the main menu opens. The fixture makes the services and signs a player in. Each test then picks
 * the activity script (none, the bundle's, or one written to the download folder), changes server
 * routes if needed, and starts the loader. After the fourth request control may pass to the Lua
 * script, which has to call LoadRoundInfo() for the fifth to be sent. GetLoadScene() gives the
 * current loader and turns null once it is gone, so tests wait on GetMainMenu() to see the end.
 */
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/launch/CLoadInitInfoScene.h"
#include "Classes/network/CQXRequest.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/anim/CAnimLayer.h"
#include "Classes/scene/anim/CShowTipView.h"
#include "Classes/scene/dlg/CTimeOutDlg.h"
#include "gx/cocoa/GXArray.h"
#include "gx/platform/GXFileUtils.h"
#include "gx/platform/linux/GXFileUtilsIOS.h"
#include "libs/gamedata/src/DatabaseMgr.h"
#include "libs/lua/gx_support/GXLuaEngine.h"
#include "libs/lua/gx_support/GXLuaStack.h"
#include "libs/lua/gx_support/LuaHelper.h"
#include "tests/Classes/launch/LaunchServices.h"
#include "tests/Classes/launch/LaunchTest.h"
#include "tests/libs/lua/PrecompiledChunk.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using launchtest::FieldNames;
using launchtest::Paths;
using launchtest::RequestsTo;

// The order is part of the test: the last entry marks the end of the chain for chainPaths(), and
// the command numbers in the first test are matched to these paths by index.
const std::vector<std::string> kChain = {"/qx_r_mainpage", "/qx_r_bagage", "/qx_r_ninjalist", "/qx_r_markchip",
                                         "/qx_r_adventure"};

class CLoadInitInfoSceneTest : public launchtest::LaunchTest {
protected:
    void SetUp() override
    {
        LaunchTest::SetUp();
        // The services need the fake server's address and the signed-in player before a loader
        // exists, since its requests carry both; "10042" comes back as the Uid field.
        launchtest::MakeServices(m_server.baseURL());
        launchtest::SignIn("10042", "s-3f9a");
    }

    // The sample bundle without its activity script.
    void useBundleWithoutScript()
    {
        namespace fs = std::filesystem;
        // Links each top-level entry of the sample bundle into an empty folder except "script", so
        // the rest of the resources still load while the activity script cannot be found there.
        for (const fs::directory_entry& entry : fs::directory_iterator(VELMORA_BUNDLE_DIR)) {
            if (entry.path().filename() != "script")
                fs::create_symlink(entry.path(), fs::path(m_bundle.path()) / entry.path().filename());
        }
        gx::GXFileUtilsIOS::setBundleRoot(m_bundle.path());
        // Paths already looked up may point into the former root, so they are forgotten after the
        // switch.
        gx::GXFileUtils::sharedFileUtils()->purgeCachedEntries();
    }

    // An activity script in the writable copy of the script folder.
    void writeDownloadedScript(const std::string& text)
    {
        const std::string folder = LuaHelper::getDownloadPath() + "script";
        std::filesystem::create_directories(folder);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a loader can look for it.
        std::ofstream(folder + "/mainActivity.lua", std::ios::binary) << text;
    }

    CLoadInitInfoScene* runLoader()
    {
        // The returned loader belongs to its scene. A test that reads it after the hub has opened
        // must retain it first.
        m_director->runWithScene(CLoadInitInfoScene::scene());
        m_director->startAnimation();
        return GetLoadScene();
    }

    // The loader's requests: after its last step the hub's home screen asks
    // for the player's information itself.
    std::vector<std::string> chainPaths() const
    {
        // Leaves out the login log and stops at the first adventure request, so the home screen's
        // own requests do not count. A step that was sent twice stays in the result twice; if the
        // adventure was not sent, all other paths are returned.
        std::vector<std::string> paths;
        for (const std::string& path : Paths(m_server)) {
            if (path == "/vq_w_dir")
                continue;
            paths.push_back(path);
            if (path == kChain.back())
                break;
        }
        return paths;
    }

    static std::vector<CShowTipView*> tipsOf(gx::GXNode* node)
    {
        std::vector<CShowTipView*> tips;
        // A node without children may have no array at all. Just direct children are looked at, in
        // their order in the array.
        if (gx::GXArray* children = node->getChildren()) {
            for (unsigned int i = 0; i < children->count(); ++i) {
                if (auto* tip = dynamic_cast<CShowTipView*>(children->objectAtIndex(i)))
                    tips.push_back(tip);
            }
        }
        return tips;
    }

    gxtest::TempDir m_bundle;
};

TEST_F(CLoadInitInfoSceneTest, TheChainRunsInOrderAfterTheLoginLogAndOpensTheHub)
{
    useBundleWithoutScript();
    // Remembered so that the loader can be shown to replace the table manager rather than keep the
    // one it finds.
    const DatabaseMgr* before = DatabaseMgr::s_instance;
    CLoadInitInfoScene* loader = runLoader();
    ASSERT_NE(loader, nullptr);
    EXPECT_NE(DatabaseMgr::s_instance, before) << "a new table manager";
    ASSERT_NE(DatabaseMgr::s_instance, nullptr);
    // The loader is looked at before the loop runs on: once the main menu is there, the loader has
    // gone with its scene and this pointer is no longer valid.
    auto* animation = dynamic_cast<CAnimLayer*>(loader->getChildren()->objectAtIndex(0));
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->GetCCBIFile(), "animations/LoadInitInfo.ccbi");
    EXPECT_NE(animation->GetAnimationManager(), nullptr);

    ASSERT_TRUE(runUntil([&] { return GetMainMenu() != nullptr; }));
    EXPECT_EQ(GetLoadScene(), nullptr) << "the loader is gone with its scene";
    const std::vector<std::string> paths = Paths(m_server);
    ASSERT_FALSE(paths.empty());
    EXPECT_EQ(paths.front(), "/vq_w_dir") << "the login is logged first";
    EXPECT_EQ(chainPaths(), kChain);

    const std::vector<std::string> common = {"Uid", "Session", "Clinettime", "Platform", "Version",
                                             "Pt", "ServerID", "GroupID", "Cmd"};
    // Same order as kChain: "/qx_r_mainpage" goes with 1301, "/qx_r_adventure" with 1400.
    const char* cmds[] = {"1301", "1300", "1200", "1600", "1400"};
    for (size_t i = 0; i < kChain.size(); ++i) {
        // The first request to each path is the loader's. Later ones may come from the hub, so the
        // test asks for at least one and not for exactly one.
        const std::vector<gxtest::RecordedRequest> sent = RequestsTo(m_server, kChain[i]);
        ASSERT_FALSE(sent.empty()) << kChain[i];
        EXPECT_EQ(FieldNames(sent[0]), common) << kChain[i];
        EXPECT_EQ(sent[0].field("Cmd"), cmds[i]);
        EXPECT_EQ(sent[0].field("Uid"), "10042");
        EXPECT_EQ(sent[0].field("ServerID"), "7");
    }
    // The profile shows that the replies were stored and not just received.
    const CProfileData* profile = CPlayerDataMgr::s_instance->GetPlayerInfoData();
    EXPECT_EQ(profile->m_name, "Isotaka");
    EXPECT_EQ(profile->m_gold, 120);
}

TEST_F(CLoadInitInfoSceneTest, RefusedStepsShowTheirMessageAtZThreeAndTheChainGoesOn)
{
    useBundleWithoutScript();
    m_server.addRoute({"/qx_r_bagage", 1300, "ok.xml"});
    m_server.addRoute({"/qx_r_ninjalist", 1200, "ninjalist_refused.xml"});
    m_server.addRoute({"/qx_r_adventure", 1400, "adventure_refused.xml", 200, 300});
    CLoadInitInfoScene* loader = runLoader();
    // Keeps the loader readable after the hub has replaced its scene, for the second look at its
    // tips below.
    loader->retain();
    // The steps run one after another, so when the adventure request arrives the card and team
    // replies have been dealt with and their tips, if any, are on the loader.
    ASSERT_TRUE(runUntil([&] { return RequestsTo(m_server, "/qx_r_adventure").size() == 1; }));
    const std::vector<CShowTipView*> tips = tipsOf(loader);
    ASSERT_EQ(tips.size(), 1u) << "only the refused team list";
    EXPECT_EQ(tips[0]->GetText(), "the team could not be read");
    EXPECT_EQ(tips[0]->getZOrder(), CLoadInitInfoScene::kTipZ);

    ASSERT_TRUE(runUntil([&] { return GetMainMenu() != nullptr; })) << "the hub opens whatever 1400 answers";
    EXPECT_EQ(chainPaths(), kChain);
    for (CShowTipView* tip : tipsOf(loader))
        EXPECT_NE(tip->GetText(), "no progress") << "a refused adventure shows no tip";
    for (int kind = 0; kind < 6; ++kind)
        EXPECT_EQ(CPlayerDataMgr::s_instance->GetObjCount(kind), 0) << "a card list without cards adds none";
    loader->release();
}

TEST_F(CLoadInitInfoSceneTest, WithTheScriptTheAdventureWaitsForItsCallBack)
{
    // This script notes that it saw the loader but does not call LoadRoundInfo(), so the chain has
    // to stand still after the fourth step.
    writeDownloadedScript("loaderSeen = GetLoadScene() ~= nil\n");
    CLoadInitInfoScene* loader = runLoader();
    ASSERT_TRUE(runUntil([&] { return RequestsTo(m_server, "/qx_r_markchip").size() == 1; }));
    ASSERT_TRUE(settle());
    // The condition does not come true, so this lets the loop run for its full time and gives a
    // wrongly sent adventure request the chance to show up.
    runUntil([] { return false; }, 0.1);
    EXPECT_TRUE(RequestsTo(m_server, "/qx_r_adventure").empty()) << "the script has not called back";
    EXPECT_EQ(GetLoadScene(), loader);

    lua_State* L = gx::GXLuaEngine::defaultEngine()->getLuaStack()->getLuaState();
    lua_getglobal(L, "loaderSeen");
    EXPECT_TRUE(lua_toboolean(L, -1)) << "the script saw the loader";
    lua_pop(L, 1);
    // Does by hand what the script would do: the call from Lua continues the chain on the waiting
    // loader.
    ASSERT_EQ(luaL_dostring(L, "GetLoadScene():LoadRoundInfo()"), 0);
    ASSERT_TRUE(runUntil([&] { return GetMainMenu() != nullptr; }));
    EXPECT_EQ(RequestsTo(m_server, "/qx_r_adventure").size(), 1u);
    // Called again after the loader's end, the function must hand Lua nil and not a handle to a
    // deleted object.
    ASSERT_EQ(luaL_dostring(L, "loaderAfter = GetLoadScene()"), 0);
    lua_getglobal(L, "loaderAfter");
    EXPECT_TRUE(lua_isnil(L, -1)) << "null once the loader is gone";
    lua_pop(L, 1);
}

TEST_F(CLoadInitInfoSceneTest, TheBundleScriptCallsBackAndAStaleHandleIsRefused)
{
    runLoader();
    ASSERT_TRUE(runUntil([&] { return GetMainMenu() != nullptr; }));
    EXPECT_EQ(chainPaths(), kChain) << "the sample script hands the chain back";
    lua_State* L = gx::GXLuaEngine::defaultEngine()->getLuaStack()->getLuaState();
    // GetLoadScene() gives nil by now, so the method call raises a Lua error. luaL_dostring then
    // returns non-zero and leaves the message on the stack, which the pop below removes.
    EXPECT_NE(luaL_dostring(L, "local l = GetLoadScene(); l:LoadRoundInfo()"), 0) << "nil has no method";
    lua_pop(L, 1);
}

TEST_F(CLoadInitInfoSceneTest, APrecompiledActivityScriptOfAnUpdateIsRefusedAndTheChainGoesOn)
{
    writeDownloadedScript(luatest::PrecompiledChunk("loaderSeen = true"));
    // The capture starts before the loader and ends before the first assertion, so a failing
    // ASSERT cannot return with the output still redirected.
    testing::internal::CaptureStdout();
    runLoader();
    const bool opened = runUntil([&] { return GetMainMenu() != nullptr; });
    const std::string log = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(opened) << "the adventure goes on as without a script";
    const std::string line = "GX: script script/mainActivity.lua refused: precompiled chunks are not loaded\n";
    const size_t at = log.find(line);
    ASSERT_NE(at, std::string::npos) << log;
    // Searching again from one character past the first hit finds a second copy of the line if
    // there is one.
    EXPECT_EQ(log.find(line, at + 1), std::string::npos) << "said once";
    EXPECT_EQ(chainPaths(), kChain);
    lua_State* L = gx::GXLuaEngine::defaultEngine()->getLuaStack()->getLuaState();
    // The chunk would have set this global; nil shows that it was refused before running, not
    // halfway through.
    lua_getglobal(L, "loaderSeen");
    EXPECT_TRUE(lua_isnil(L, -1)) << "none of it ran";
    lua_pop(L, 1);
}

TEST_F(CLoadInitInfoSceneTest, AFailedTransferWaitsInTheLoadersTimeOutDialogAndTheRetryResendsTheStep)
{
    useBundleWithoutScript();
    m_server.addRoute({"/qx_r_bagage", 1300, "", 200, 0, gxtest::FakeRoute::Fault::ShortBody});
    CLoadInitInfoScene* loader = runLoader();
    CTimeOutDlg* dialog = loader->GetTimeOutDlg();
    // The time-out dialog exists from the start but has no parent until a transfer fails. Being
    // added to the loader is the sign that the step is waiting.
    ASSERT_TRUE(runUntil([&] { return dialog->getParent() == loader; }));
    EXPECT_EQ(dialog->getZOrder(), 4);
    ASSERT_EQ(dialog->GetRequests().size(), 1u);
    EXPECT_EQ(dialog->GetRequests()[0]->GetCMD(), 1300);

    // The good reply has to be in place before the retry, which sends the same step again at once.
    m_server.addRoute({"/qx_r_bagage", 1300, "bagage.xml"});
    dialog->onBtnReTry(nullptr, 0);
    ASSERT_TRUE(runUntil([&] { return GetMainMenu() != nullptr; }));
    // One request that broke off and one from the retry. Since the path now appears twice in the
    // chain, just its last step is compared below.
    EXPECT_EQ(RequestsTo(m_server, "/qx_r_bagage").size(), 2u);
    EXPECT_EQ(chainPaths().back(), "/qx_r_adventure");
}

TEST_F(CLoadInitInfoSceneTest, ASecondLoaderIsTheRunningOneAndTheFirstGoesWithoutClearingIt)
{
    useBundleWithoutScript();
    gx::GXScene* first = CLoadInitInfoScene::scene();
    // The extra reference keeps the first scene, and with it its loader, alive while the second is
    // made, so two different addresses really mean two loaders.
    first->retain();
    CLoadInitInfoScene* firstLoader = GetLoadScene();
    gx::GXScene* second = CLoadInitInfoScene::scene();
    CLoadInitInfoScene* secondLoader = GetLoadScene();
    EXPECT_NE(firstLoader, secondLoader);
    first->cleanup();  // its animation stops
    first->release();
    // A loader may clear the global pointer just when it points to itself. Clearing it regardless
    // would leave the second loader running without GetLoadScene() finding it.
    EXPECT_EQ(GetLoadScene(), secondLoader) << "the dying loader is not the running one";
    m_director->runWithScene(second);
    m_director->startAnimation();
    ASSERT_TRUE(runUntil([&] { return GetMainMenu() != nullptr; }));
    EXPECT_EQ(GetLoadScene(), nullptr);
}

}  // namespace
