#include "Classes/gameevent/CRoundEventMgr.h"
#include "Classes/gameevent/CRoundMsg.h"
#include "Classes/gameobj/CChapterMgr.h"
#include "Classes/scene/UserGuideManager/CUserGuideManager.h"
#include "Classes/gameobj/CFightResultData.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/CPlayerMarkFragmentsMgr.h"
#include "Classes/gameobj/CPlayerNinjaRecruitMgr.h"
#include "Classes/gameobj/CPlayingRoundMgr.h"
#include "Classes/gameobj/UserPlistCache.h"
#include "Classes/launch/CLoadScene.h"
#include "Classes/launch/CLoginScene.h"
#include "Classes/launch/SplashScene.h"
#include "Classes/network/CNetUser.h"
#include "Classes/network/CNetWork.h"
#include "Classes/network/CQXRequest.h"
#include "Classes/network/CQXTrack.h"
#include "Classes/network/CServerListMgr.h"
#include "Classes/network/CServerLogin.h"
#include "Classes/network/QXRequestFiller.h"
#include "Classes/scene/dlg/CTimeOutDlg.h"
#include "Classes/network/GameVersion.h"
#include "gx/support/GXUserDefault.h"
#include "libs/gamedata/src/DatabaseMgr.h"
#include "tests/Classes/launch/LaunchTest.h"
#include "tests/Classes/network/GameNetworkFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class CLoadSceneTest : public launchtest::LaunchTest {
protected:
    void SetUp() override
    {
        LaunchTest::SetUp();
        // The login scene's version check fails: the flow stops after the boot scene.
        m_server.addRoute({"/qx_r_version", 2, "", 404});
    }

    static DatabaseMgr* tables() { return Singleton<DatabaseMgr>::s_instance; }
    static CServerListMgr* servers() { return Singleton<CServerListMgr>::s_instance; }
};

TEST_F(CLoadSceneTest, TheBootSceneLoadsEveryTableAndTheChineseTextsFromThePack)
{
    ASSERT_EQ(tables(), nullptr);
    ASSERT_NE(CLoadScene::create(), nullptr);
    ASSERT_NE(tables(), nullptr);
#define GX_EXPECT_ROWS(T) EXPECT_GT(tables()->GetTable<T>()->GetNumRows(), 0) << T::kTableName;
    GX_TABLE_LIST(GX_EXPECT_ROWS)
#undef GX_EXPECT_ROWS

    const Struct_Ninjiasoulconfig* soul = tables()->GetTable<Struct_Ninjiasoulconfig>()->GetEntry(1);
    ASSERT_NE(soul, nullptr);
    EXPECT_EQ(soul->m_icon, "prop_energy");
    Struct_String_Menu text;
    ASSERT_EQ(tables()->GetTable<Struct_String_Menu>()->GetEntry(8, &text), 1);
    EXPECT_EQ(text.m_text, "元宝不足，是否充值？");
}

TEST_F(CLoadSceneTest, TheBootSceneCreatesTheIconSheetRegistryOnce)
{
    ASSERT_EQ(Singleton<UserPlistCache>::s_instance, nullptr);
    ASSERT_NE(CLoadScene::create(), nullptr);
    UserPlistCache* const sheets = Singleton<UserPlistCache>::s_instance;
    ASSERT_NE(sheets, nullptr);
    EXPECT_TRUE(sheets->GetAllPlist().empty());
    ASSERT_NE(CLoadScene::create(), nullptr);
    EXPECT_EQ(Singleton<UserPlistCache>::s_instance, sheets);
}

TEST_F(CLoadSceneTest, TheSplashHandsOverToTheBootSceneWhichLoadsTheTables)
{
    SplashScene* splash = new SplashScene();
    ASSERT_TRUE(splash->init());
    splash->autorelease();
    m_director->runWithScene(splash);
    m_director->startAnimation();
    refresh(30);
    EXPECT_EQ(tables(), nullptr) << "nothing is loaded while the splash shows";
    // The server list's reply may replace the boot scene a few frames after it
    // starts, so it is looked at in the frame the splash leaves.
    int frames = 30;
    while (m_director->getRunningScene() == splash && frames < 120) {
        refresh(1);
        ++frames;
    }
    EXPECT_GE(frames, 60) << "the splash shows for its full second";
    EXPECT_NE(dynamic_cast<CLoadScene*>(m_director->getRunningScene()), nullptr);
    ASSERT_NE(tables(), nullptr);
    EXPECT_GT(tables()->GetTable<Struct_Normalconfig>()->GetNumRows(), 0);
}

TEST_F(CLoadSceneTest, AnExistingManagerIsKeptWithTheTablesItHolds)
{
    DatabaseMgr* existing = new DatabaseMgr();
    Singleton<DatabaseMgr>::s_instance = existing;
    ASSERT_EQ(existing->LoadClientTables(0), 1);
    // A record the pack does not hold: a second read of the table would drop it.
    Struct_Ninjiasoulconfig added;
    added.m_id = 999;
    ASSERT_EQ(existing->GetTable<Struct_Ninjiasoulconfig>()->AddEntry(&added), 1);

    ASSERT_NE(CLoadScene::create(), nullptr);
    EXPECT_EQ(tables(), existing);
    EXPECT_NE(existing->GetTable<Struct_Ninjiasoulconfig>()->GetEntry(999), nullptr);
    EXPECT_GT(existing->GetTable<Struct_String_Menu>()->GetNumRows(), 0) << "the texts load with the kept manager";
}


TEST_F(CLoadSceneTest, TheBootSceneMakesTheServicesOnceAndShowsFailuresInItsDialog)
{
    // A list reply without servers: the boot scene stays.
    m_server.addRoute({"/qx_r_serverlist", 2, "code101.xml"});
    CLoadScene* scene = CLoadScene::create();
    ASSERT_NE(scene, nullptr);
    CNetUser* user = Singleton<CNetUser>::s_instance;
    EXPECT_NE(Singleton<CServerLogin>::s_instance, nullptr);
    EXPECT_NE(Singleton<CServerListMgr>::s_instance, nullptr);
    EXPECT_NE(Singleton<CRoundEventMgr>::s_instance, nullptr);
    EXPECT_NE(Singleton<QXRequestFiller>::s_instance, nullptr);
    EXPECT_NE(user, nullptr);
    EXPECT_NE(Singleton<CNetWork>::s_instance, nullptr);
    EXPECT_NE(Singleton<CQXTrack>::s_instance, nullptr);
    CPlayerDataMgr* player = Singleton<CPlayerDataMgr>::s_instance;
    EXPECT_NE(player, nullptr);
    EXPECT_NE(Singleton<CPlayingRoundMgr>::s_instance, nullptr);
    EXPECT_NE(Singleton<CPlayerMarkFragmentsMgr>::s_instance, nullptr);
    EXPECT_NE(Singleton<CChapterMgr>::s_instance, nullptr);
    EXPECT_NE(Singleton<CUserGuideManager>::s_instance, nullptr);
    EXPECT_NE(Singleton<CPlayerNinjaRecruitMgr>::s_instance, nullptr);
    CFightResultData* fight = Singleton<CFightResultData>::s_instance;
    ASSERT_NE(fight, nullptr);
    EXPECT_EQ(fight->GetRewardData()->m_dropid, -1);
    ASSERT_NE(CLoadScene::create(), nullptr);
    EXPECT_EQ(Singleton<CFightResultData>::s_instance, fight) << "made only when missing";
    EXPECT_EQ(Singleton<CNetUser>::s_instance, user) << "made only when missing";
    EXPECT_EQ(Singleton<CPlayerDataMgr>::s_instance, player) << "made only when missing";

    // Running, it takes the events in its per-frame update.
    m_director->runWithScene(scene);
    refresh(2);
    CQXRequest failed;
    CTimeOutMsg* event = new CTimeOutMsg(E_ROUNDMSG_TIMEOUT);
    event->SetRequest(&failed);
    Singleton<CRoundEventMgr>::s_instance->AddMsg(event);
    Singleton<CRoundEventMgr>::s_instance->AddMsg(new CLevelUpMsg(E_ROUNDMSG_LEVELUP));
    refresh(2);
    EXPECT_EQ(Singleton<CRoundEventMgr>::s_instance->TopMsg(), nullptr);
    EXPECT_EQ(scene->GetTimeOutDlg()->getParent(), scene);
    EXPECT_EQ(scene->GetTimeOutDlg()->getZOrder(), 4);
    EXPECT_EQ(scene->GetTimeOutDlg()->GetRequests(), std::vector<CQXRequest*>{&failed});
    ASSERT_TRUE(settle());
    purgeDirector();
}

TEST_F(CLoadSceneTest, TheBootSceneReportsThenFetchesTheServerListAndHandsOverToTheLoginScene)
{
    gx::GXUserDefault::sharedUserDefault()->setStringForKey("userlocal", "{\"servers\": [9, 4]}");
    CLoadScene* scene = CLoadScene::create();
    ASSERT_NE(scene, nullptr);
    const ServerConfig config = servers()->GetServerConfig();
    EXPECT_EQ(config.m_url, m_server.baseURL()) << "the bundle's base replaced by the setting";
    EXPECT_EQ(config.m_platform, 1);
    EXPECT_EQ(servers()->GetAreaUrl(), m_server.baseURL() + "/qx_r_serverlist");
    EXPECT_EQ(Singleton<CQXTrack>::s_instance->GetTrackServer(), m_server.baseURL() + "/qx_w_report");

    m_director->runWithScene(scene);
    m_director->startAnimation();
    ASSERT_TRUE(runUntil([&] { return dynamic_cast<CLoginScene*>(m_director->getRunningScene()) != nullptr; }));
    const std::vector<gxtest::RecordedRequest> received = m_server.requests();
    ASSERT_GE(received.size(), 2u);
    EXPECT_EQ(received[0].path, "/qx_w_report");
    EXPECT_EQ(received[0].body, "Cmd=1&u=&c=1&z=0&av=" + GetGameVersion() + "&pf=&dev=&ip=&p=&net=&o=")
        << "a fresh install's first report";
    EXPECT_EQ(received[1].path, "/qx_r_serverlist");
    EXPECT_EQ(received[1].body, "Cmd=2&Pt=1&GroupID=0");

    const std::vector<ServerInfoData> list = servers()->GetServerList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].m_id, 7);
    EXPECT_EQ(list[0].m_name, "Konoha");
    EXPECT_EQ(list[0].m_domain, m_server.baseURL());
    EXPECT_EQ(list[0].m_state, 1);
    EXPECT_EQ(list[0].m_para1, 1);
    EXPECT_EQ(list[0].m_payid, 3);
    EXPECT_EQ(list[0].m_areaid, 0);
    EXPECT_EQ(list[1].m_id, 9);
    EXPECT_EQ(servers()->GetNoticeURL(), m_server.baseURL() + "/notice.html");
    const std::vector<ServerInfoData> recent = servers()->GetChacheList();
    ASSERT_EQ(recent.size(), 1u) << "id 4 is not in the list";
    EXPECT_EQ(recent[0].m_name, "Suna");
}

TEST_F(CLoadSceneTest, AServerListReplyWithoutDataAddsNothingAndStays)
{
    for (const char* file : {"malformed.xml", "code101.xml", "truncated.xml", ""}) {
        m_server.addRoute({"/qx_r_serverlist", 2, file});
        CLoadScene* scene = CLoadScene::create();
        ASSERT_NE(scene, nullptr);
        scene->retain();  // the screen stays open, so its reply is delivered
        ASSERT_TRUE(settle()) << file;
        EXPECT_TRUE(servers()->GetServerList().empty()) << file;
        EXPECT_EQ(servers()->GetNoticeURL(), "") << file;
        EXPECT_EQ(m_director->getRunningScene(), nullptr) << file << ": no login scene";
        scene->release();
    }
}

TEST_F(CLoadSceneTest, WithoutAServerTheListRequestWaitsInTheTimeOutDialog)
{
    setenv(CServerListMgr::kBaseURLVariable, "http://127.0.0.1:1", 1);
    CLoadScene* scene = CLoadScene::create();
    ASSERT_NE(scene, nullptr);
    m_director->runWithScene(scene);
    m_director->startAnimation();
    ASSERT_TRUE(runUntil([&] { return scene->GetTimeOutDlg()->GetRequests().size() == 1; }));
    EXPECT_EQ(scene->GetTimeOutDlg()->getParent(), scene);
    CQXRequest* waiting = scene->GetTimeOutDlg()->GetRequests()[0];
    EXPECT_EQ(waiting->GetRequestType(), CLoadScene::kServerListRequest);
    EXPECT_EQ(m_director->getRunningScene(), scene);
    ASSERT_TRUE(settle());
    gxtest::DestroyedRequests destroyed;
    purgeDirector();
    EXPECT_TRUE(destroyed.contains(waiting)) << "leaving, the scene drops the request that holds it";
}

}  // namespace
