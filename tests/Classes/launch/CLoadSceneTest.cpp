#include "Classes/gameevent/CRoundEventMgr.h"
#include "Classes/gameevent/CRoundMsg.h"
#include "Classes/gameobj/CChapterMgr.h"
#include "Classes/gameobj/CFightResultData.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/CPlayerMarkFragmentsMgr.h"
#include "Classes/gameobj/CPlayerNinjaRecruitMgr.h"
#include "Classes/gameobj/CPlayingRoundMgr.h"
#include "Classes/gameobj/UserPlistCache.h"
#include "Classes/launch/CLoadScene.h"
#include "Classes/launch/SplashScene.h"
#include "Classes/network/CNetUser.h"
#include "Classes/network/CNetWork.h"
#include "Classes/network/CQXRequest.h"
#include "Classes/network/CQXTrack.h"
#include "Classes/network/CServerListMgr.h"
#include "Classes/network/CServerLogin.h"
#include "Classes/network/QXRequestFiller.h"
#include "Classes/scene/dlg/CTimeOutDlg.h"
#include "libs/gamedata/src/DatabaseMgr.h"
#include "tests/Classes/launch/LaunchTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

template <typename T>
void destroySingleton()
{
    delete Singleton<T>::s_instance;
    Singleton<T>::s_instance = nullptr;
}

class CLoadSceneTest : public launchtest::LaunchTest {
protected:
    // The boot scene makes the game's services once; each test starts without them.
    void TearDown() override
    {
        destroySingleton<DatabaseMgr>();
        destroySingleton<CNetUser>();
        destroySingleton<CNetWork>();
        destroySingleton<QXRequestFiller>();
        destroySingleton<CRoundEventMgr>();
        destroySingleton<CServerListMgr>();
        destroySingleton<CServerLogin>();
        destroySingleton<CQXTrack>();
        destroySingleton<CPlayerDataMgr>();
        destroySingleton<CPlayingRoundMgr>();
        destroySingleton<CPlayerMarkFragmentsMgr>();
        destroySingleton<CChapterMgr>();
        destroySingleton<CPlayerNinjaRecruitMgr>();
        destroySingleton<UserPlistCache>();
        destroySingleton<CFightResultData>();
        LaunchTest::TearDown();
    }

    static DatabaseMgr* tables() { return Singleton<DatabaseMgr>::s_instance; }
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
    EXPECT_EQ(soul->m_icon, "prize_01");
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
    refresh(40);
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
    purgeDirector();
}

}  // namespace
