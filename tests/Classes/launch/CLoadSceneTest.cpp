/*
 * Checks the start of the game: the splash, the boot scene that makes the tables and singletons,
 * the server list request, and the hand-over to the login scene. CLoadSceneTest runs all this
 * against a fake server; a test changes routes, settings or environment first, because the boot
 * scene reads them as it starts, then boots and waits for a state. A usable list leads on to the
 * login scene, directly or after a notice, while a failed one waits in the time-out dialog for its
 * retry. ServerListReplyTest passes reply texts straight to CLoadScene::ReadServerList() and
 * inspects the list manager it fills.
 */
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
#include "Classes/network/GameVersion.h"
#include "Classes/network/QXRequestFiller.h"
#include "Classes/platform/NativeGameHooksInstall.h"
#include "Classes/purchase/CTradeMgr.h"
#include "Classes/scene/dlg/CModalLoadingLayer.h"
#include "Classes/scene/dlg/CTimeOutDlg.h"
#include "Classes/scene/sublayer/CAnimationView.h"
#include "Classes/sound/CSoundMgr.h"
#include "Classes/userdefault/CUserDefaultMgr.h"
#include "Commom_ios/platform/native/NativeGameHooks.h"
#include "Commom_ios/platform/native/NoticeDialog.h"
#include "extensions/network/GXHttpClient.h"
#include "extensions/network/GXHttpTransport.h"
#include "extensions/network/GXTransportPolicy.h"
#include "gx/platform/GXFileUtils.h"
#include "gx/platform/linux/GXFileUtilsIOS.h"
#include "gx/platform/linux/GXUserDefaultStore.h"
#include "gx/shaders/GXShaderCache.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "gx/support/GXUserDefault.h"
#include "gx/textures/GXTexture2D.h"
#include "libs/gamedata/src/DatabaseMgr.h"
#include "tests/Classes/launch/LaunchTest.h"
#include "tests/Classes/network/GameNetworkFixture.h"
#include "tests/support/NestedXml.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using gx::GXScene;

class CLoadSceneTest : public launchtest::LaunchTest {
protected:
    void SetUp() override
    {
        LaunchTest::SetUp();
        // The login scene's version check fails: the flow stops at the login scene.
        m_server.addRoute({"/qx_r_version", 2, "", 404});
        // The usual reply. Tests that need another one add a route for the same path before they
        // boot, and that one answers instead.
        m_server.addRoute({"/qx_r_serverlist", 2, "serverlist_plain.xml"});
    }
    void TearDown() override
    {
        // The hook table is shared by the whole process. Without this, a test that installs the
        // hooks would leave its notice page active for the tests after it.
        GetNativeGameHooks().noticeURL = nullptr;
        LaunchTest::TearDown();
    }

    CLoadScene* boot() { return runBootScene(); }
    // The login scene is where a successful flow ends, so most tests use this as their waiting
    // condition.
    bool onLoginScene() const { return runningLayer<CLoginScene>() != nullptr; }

    // These read the instance pointers directly and make nothing, so null means that the boot
    // scene has not created the object yet.
    static DatabaseMgr* tables() { return Singleton<DatabaseMgr>::s_instance; }
    static CServerListMgr* servers() { return Singleton<CServerListMgr>::s_instance; }
};

TEST_F(CLoadSceneTest, TheBootSceneLoadsEveryTableAndTheChineseTextsFromThePack)
{
    // Starting from null shows that the tables checked below were loaded by this boot and not left
    // from before.
    ASSERT_EQ(tables(), nullptr);
    boot();
    ASSERT_NE(tables(), nullptr);
// Expanded once for each type in the table list, so a table added to that list is checked here as
// well. The table's name in the message tells which one is empty.
#define GX_EXPECT_ROWS(T) EXPECT_GT(tables()->GetTable<T>()->GetNumRows(), 0) << T::kTableName;
    GX_TABLE_LIST(GX_EXPECT_ROWS)
#undef GX_EXPECT_ROWS

    const Struct_Ninjiasoulconfig* soul = tables()->GetTable<Struct_Ninjiasoulconfig>()->GetEntry(1);
    ASSERT_NE(soul, nullptr);
    EXPECT_EQ(soul->m_icon, "prop_energy");
    Struct_String_Menu text;
    // This form of GetEntry() copies the record into text and returns 1 when the id exists; the
    // one above returns a pointer, null for a missing id.
    ASSERT_EQ(tables()->GetTable<Struct_String_Menu>()->GetEntry(8, &text), 1);
    EXPECT_EQ(text.m_text, "Not enough gold. Top up now?");
}

TEST_F(CLoadSceneTest, TheSplashHandsOverToTheBootSceneAfterOneSecond)
{
    SplashScene* splash = new SplashScene();
    ASSERT_TRUE(splash->init());
    splash->autorelease();
    m_director->runWithScene(splash);
    m_director->startAnimation();
    refresh(30);
    EXPECT_EQ(tables(), nullptr) << "nothing is loaded while the splash shows";
    // Looked at in the frame the splash leaves, before the list's reply can move on.
    int frames = 30;
    // Counts on from the 30 frames already shown. The limit of 120 makes a splash that does not
    // leave fail the checks below instead of hanging the test.
    while (m_director->getRunningScene() == splash && frames < 120) {
        refresh(1);
        ++frames;
    }
    // At 60 frames a second the full second is 60 frames; up to two more are allowed for the
    // change of scene.
    EXPECT_GE(frames, 60) << "the splash shows for its full second";
    EXPECT_LE(frames, 62);
    CLoadScene* layer = runningLayer<CLoadScene>();
    ASSERT_NE(layer, nullptr) << "the boot layer in an empty scene";
    EXPECT_EQ(m_director->getRunningScene()->getChildrenCount(), 1u);
    ASSERT_NE(tables(), nullptr);
    EXPECT_GT(tables()->GetTable<Struct_Normalconfig>()->GetNumRows(), 0);
}

TEST_F(CLoadSceneTest, ASplashPictureThatDoesNotLoadLeavesTheBootSceneToFollow)
{
    // A damaged picture found before the bundle's.
    gxtest::TempDir front;
    ASSERT_EQ(mkdir(front.file("splash").c_str(), 0755), 0);
    std::ofstream(front.file("splash/splash_01.png"), std::ios::binary) << "no picture";
    gx::GXFileUtils* files = gx::GXFileUtils::sharedFileUtils();
    std::vector<std::string> paths = files->getSearchPaths();
    // Search paths are tried in order, so the folder put at the front hides the bundle's picture
    // of the same name.
    paths.insert(paths.begin(), front.path());
    files->setSearchPaths(paths);
    // Just init() is captured, as that is where the picture is loaded and the message printed.
    testing::internal::CaptureStdout();
    SplashScene* splash = new SplashScene();
    const bool made = splash->init();
    const std::string log = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(made);
    EXPECT_NE(log.find("GX: the splash picture splash/splash_01.png did not load; the boot scene follows\n"),
              std::string::npos)
        << log;
    splash->autorelease();
    m_director->runWithScene(splash);
    m_director->startAnimation();
    refresh(30);
    // Half a second in, the splash still runs although it has no picture: the missing image must
    // not shorten or block the change to the boot scene.
    EXPECT_EQ(m_director->getRunningScene(), splash) << "the white second";
    int frames = 30;
    while (m_director->getRunningScene() == splash && frames < 120) {
        refresh(1);
        ++frames;
    }
    EXPECT_NE(runningLayer<CLoadScene>(), nullptr) << "the boot scene, after " << frames << " frames";
}

TEST_F(CLoadSceneTest, AnExistingManagerIsKeptWithTheTablesItHolds)
{
    DatabaseMgr* existing = new DatabaseMgr();
    Singleton<DatabaseMgr>::s_instance = existing;
    // Loads the tables before the boot, as an earlier start would have, so the boot scene finds a
    // manager that is already filled.
    ASSERT_EQ(existing->LoadClientTables(0), 1);
    // A record the pack does not hold: a second read of the table would drop it.
    Struct_Ninjiasoulconfig added;
    added.m_id = 999;
    ASSERT_EQ(existing->GetTable<Struct_Ninjiasoulconfig>()->AddEntry(&added), 1);

    boot();
    EXPECT_EQ(tables(), existing);
    // Record 999 exists in memory alone. If it is still there, the boot neither replaced the
    // manager nor read its table again.
    EXPECT_NE(existing->GetTable<Struct_Ninjiasoulconfig>()->GetEntry(999), nullptr);
    EXPECT_GT(existing->GetTable<Struct_String_Menu>()->GetNumRows(), 0) << "the texts load with the kept manager";
}

TEST_F(CLoadSceneTest, TheBootSceneMakesEachSingletonOnlyWhenItIsMissing)
{
    // Made before: kept, and the sound switches are read again.
    CNetUser* user = new CNetUser();
    Singleton<CNetUser>::s_instance = user;
    CSoundMgr* sound = new CSoundMgr();
    Singleton<CSoundMgr>::s_instance = sound;
    // The manager says on while the stored setting says off. After the boot it must say off, which
    // can come just from reading the setting again.
    sound->SetBackSoundEnable(true);
    gx::GXUserDefault::sharedUserDefault()->setBoolForKey("switch_sound", false);
    boot();
    EXPECT_EQ(Singleton<CNetUser>::s_instance, user);
    EXPECT_EQ(Singleton<CSoundMgr>::s_instance, sound);
    EXPECT_FALSE(sound->IsBackSoundEnable()) << "init() runs for a kept sound manager too";

    // The user and the sound manager are left out because they were made by hand above. On failure
    // the message gives the position in this array, counted from 0.
    const void* made[] = {
        Singleton<CServerLogin>::s_instance,     Singleton<CServerListMgr>::s_instance,
        Singleton<DatabaseMgr>::s_instance,      Singleton<CFightResultData>::s_instance,
        Singleton<UserPlistCache>::s_instance,   Singleton<CPlayerDataMgr>::s_instance,
        Singleton<CPlayingRoundMgr>::s_instance, Singleton<CRoundEventMgr>::s_instance,
        Singleton<QXRequestFiller>::s_instance,  Singleton<CNetWork>::s_instance,
        Singleton<CPlayerMarkFragmentsMgr>::s_instance, Singleton<CUserGuideManager>::s_instance,
        Singleton<CChapterMgr>::s_instance,
        Singleton<CUserDefaultMgr>::s_instance,  Singleton<CTradeMgr>::s_instance,
        CAnimationView::s_instance,              Singleton<CPlayerNinjaRecruitMgr>::s_instance,
        Singleton<CQXTrack>::s_instance,
    };
    for (size_t i = 0; i < sizeof made / sizeof made[0]; ++i)
        EXPECT_NE(made[i], nullptr) << "singleton " << i;
    EXPECT_EQ(Singleton<CFightResultData>::s_instance->GetRewardData()->m_dropid, -1) << "in its default state";

    // A second boot keeps every one of them.
    ASSERT_TRUE(settle());
    // Three of the instances stand for the rest: their addresses are compared before and after a
    // second init().
    CFightResultData* fight = Singleton<CFightResultData>::s_instance;
    CAnimationView* door = CAnimationView::s_instance;
    CQXTrack* track = Singleton<CQXTrack>::s_instance;
    // This second layer is not put on a scene, so the test owns it and releases it after its work
    // has settled.
    CLoadScene* again = new CLoadScene();
    EXPECT_TRUE(again->init());
    EXPECT_EQ(Singleton<CFightResultData>::s_instance, fight);
    EXPECT_EQ(CAnimationView::s_instance, door);
    EXPECT_EQ(Singleton<CQXTrack>::s_instance, track);
    ASSERT_TRUE(settle());
    again->release();
}

TEST_F(CLoadSceneTest, TheBootSceneShowsItsPictureUnderTheBusyOverlayAndRegistersTheGreyProgram)
{
    CLoadScene* layer = boot();
    // Later code fetches the grey shader by this key, so it has to be in the cache once the boot
    // scene is up.
    ASSERT_NE(gx::GXShaderCache::sharedShaderCache()->programForKey(CLoadScene::kGreyProgram), nullptr);
    EXPECT_EQ(layer->getChildByTag(CLoadScene::kLoadingTag), layer->GetLoadingLayer());
    EXPECT_EQ(layer->GetLoadingLayer()->getZOrder(), CLoadScene::kLoadingZ);
    // The dialog is made together with the layer but gets a parent just when a request fails;
    // other tests use that parent to tell that it is showing.
    EXPECT_EQ(layer->GetTimeOutDlg()->getParent(), nullptr) << "kept, not shown";
    EXPECT_FALSE(layer->IsLoadFinished());
    EXPECT_TRUE(layer->GetPlists().empty()) << "the picture is a file of its own, no sheet";
    refresh(1);
    // The window shows the middle of the splash picture dimmed to 45 %: its
    // sky, shading from (10, 14, 44) at the top row to (70, 56, 120) at the
    // last, here at rows 493 (39, 34, 81) and 540 (42, 36, 84); the overlay's
    // white turning mark in the centre, its left arm across the middle row.
    const std::vector<unsigned char> image = pixels();
    // 115 / 255 is the 45 percent, in integer arithmetic that drops the remainder. For this row
    // that makes 39 -> 17, 34 -> 15 and 81 -> 36. The y of 50 lies 47 rows above the y of 3 in the
    // next line, as rows 493 and 540 do in the picture.
    expectColour(image, 5, 50, 39 * 115 / 255, 34 * 115 / 255, 81 * 115 / 255);
    expectColour(image, 5, 3, 42 * 115 / 255, 36 * 115 / 255, 84 * 115 / 255);
    // The mark is drawn above the dimming, so its white arrives at full strength.
    expectColour(image, 32, 32, 255, 255, 255);
    expectColour(image, 5, 32, 255, 255, 255);
}

TEST_F(CLoadSceneTest, TheGreyProgramDrawsRedGreenAndBlueAsTheirLuminance)
{
    boot();
    // Three columns, red, green, blue, each a third of the window.
    const unsigned char texels[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 0, 0, 0, 255};
    gx::GXTexture2D* texture = new gx::GXTexture2D();
    texture->initWithData(texels, gx::kGXTexture2DPixelFormat_RGBA8888, 4, 1, gx::GXSize(4, 1));
    // Nearest-texel sampling keeps the three stretched columns from blending into each other at
    // their borders.
    texture->setAliasTexParameters();
    gx::GXSprite* sprite = gx::GXSprite::createWithTexture(texture, gx::GXRect(0, 0, 3, 1));
    // The sprite holds the texture by now, so the reference from new can go.
    texture->release();
    sprite->setShaderProgram(gx::GXShaderCache::sharedShaderCache()->programForKey(CLoadScene::kGreyProgram));
    sprite->setAnchorPoint(gx::GXPoint(0, 0));
    // Three texels across and one up are stretched to fill the window, with the corner as anchor
    // so that the sprite starts at the origin.
    sprite->setScaleX(kSize / 3.0f);
    sprite->setScaleY(kSize);
    GXScene* scene = GXScene::create();
    scene->addChild(sprite);
    m_director->replaceScene(scene);
    refresh(2);
    const std::vector<unsigned char> image = pixels();
    // The usual luminance weights: 0.299 * 255 = 76 for red, 0.587 * 255 = 150 for green and 0.114
    // * 255 = 29 for blue. A plain average would give 85 for all three.
    expectColour(image, 10, 32, 76, 76, 76, 1);
    expectColour(image, 32, 32, 150, 150, 150, 1);
    expectColour(image, 53, 32, 29, 29, 29, 1);
}

TEST_F(CLoadSceneTest, TheBootSceneReportsThenFetchesTheServerListAndHandsOverToTheLoginScene)
{
    // The remembered servers are stored before the boot: 9 is in the reply below and 4 is not, so
    // one of the two can be resolved.
    gx::GXUserDefault::sharedUserDefault()->setStringForKey("userlocal", "{\"servers\": [9, 4]}");
    CLoadScene* layer = boot();
    const ServerConfig& config = layer->GetServerConfig();
    EXPECT_EQ(config.m_url, m_server.baseURL()) << "the bundle's base replaced by the setting";
    EXPECT_EQ(config.m_platform, 1);
    EXPECT_EQ(config.m_groupid, 0);
    // Both addresses are built from the configured base, so changing the base moves the list and
    // the report together.
    EXPECT_EQ(servers()->GetAreaUrl(), m_server.baseURL() + "/qx_r_serverlist");
    EXPECT_EQ(Singleton<CQXTrack>::s_instance->GetTrackServer(), m_server.baseURL() + "/qx_w_report");

    ASSERT_TRUE(runUntil([&] { return onLoginScene(); }));
    const std::vector<gxtest::RecordedRequest> received = m_server.requests();
    // The login scene may already have sent more, so at least two are required; the first two must
    // be the report and then the list.
    ASSERT_GE(received.size(), 2u);
    EXPECT_EQ(received[0].path, "/qx_w_report");
    EXPECT_EQ(received[0].body, "Cmd=1&u=&c=1&z=0&av=" + GetGameVersion() + "&pf=&dev=&ip=&p=&net=&o=")
        << "a fresh install's first report";
    EXPECT_EQ(received[1].path, "/qx_r_serverlist");
    // Pt and GroupID carry the m_platform of 1 and the m_groupid of 0 checked above.
    EXPECT_EQ(received[1].body, "Cmd=2&Pt=1&GroupID=0");

    const std::vector<ServerInfoData> list = servers()->GetServerList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].m_id, 7);
    EXPECT_EQ(list[0].m_name, "Orvale");
    EXPECT_EQ(list[0].m_domain, m_server.baseURL());
    EXPECT_EQ(list[0].m_state, 1);
    EXPECT_EQ(list[0].m_para1, 1);
    EXPECT_EQ(list[0].m_payid, 3);
    EXPECT_EQ(list[0].m_areaid, 0);
    EXPECT_EQ(list[1].m_id, 9);
    const std::vector<ServerInfoData> recent = servers()->GetChacheList();
    ASSERT_GE(recent.size(), 1u);
    // The last remembered entry is a server from the list. An id without a server there adds no
    // entry at the end.
    EXPECT_EQ(recent.back().m_name, "Tamsa") << "id 4 is not in the list";
}

// One usable list reply per case and the servers it holds.
struct ListCase {
    const char* file;
    size_t servers;
};

class CLoadSceneListTest : public CLoadSceneTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(CLoadSceneListTest, EachListReplyLeadsToTheLoginScene)
{
    const ListCase& c = GetParam();
    // Takes the place of the list route from SetUp() before the boot sends its request.
    m_server.addRoute({"/qx_r_serverlist", 2, c.file});
    CLoadScene* layer = boot();
    // The layer is read again after the login scene has replaced it, so the test keeps its own
    // reference until the end.
    layer->retain();
    // Stops at the moment the list is done, when the overlay has left the layer but the boot layer
    // can still be examined.
    ASSERT_TRUE(runUntil([&] { return layer->IsLoadFinished(); })) << c.file;
    EXPECT_EQ(servers()->GetServerList().size(), c.servers) << c.file;
    EXPECT_EQ(layer->GetLoadingLayer()->getParent(), nullptr) << c.file;
    EXPECT_EQ(servers()->GetNoticeURL(), "") << c.file;
    ASSERT_TRUE(runUntil([&] { return onLoginScene(); })) << c.file;
    EXPECT_EQ(layer->getParent(), nullptr) << "the boot scene is gone";
    layer->release();
}

// Both replies leave the notice address empty, so there is no notice to wait for. They differ in
// the number of servers read.
INSTANTIATE_TEST_SUITE_P(Replies, CLoadSceneListTest,
                         ::testing::Values(ListCase{"serverlist_plain.xml", 2},
                                           ListCase{"serverlist_emptyurl.xml", 1}));

class CLoadSceneBadListTest : public CLoadSceneTest, public ::testing::WithParamInterface<const char*> {};

// A reply that does not read, has no root, is refused or lists no server is
// a failed request: its retry waits in the time-out dialog and nothing goes on.
TEST_P(CLoadSceneBadListTest, ABadListReplyWaitsInTheTimeOutDialogAndItsRetryGoesOn)
{
    const char* file = GetParam();
    m_server.addRoute({"/qx_r_serverlist", 2, file});
    CLoadScene* layer = boot();
    // The request turning up in the dialog is the sign of failure. The transfer itself may have
    // gone well, with the content being what was refused.
    ASSERT_TRUE(runUntil([&] { return layer->GetTimeOutDlg()->GetRequests().size() == 1; })) << file;
    EXPECT_EQ(layer->GetTimeOutDlg()->getParent(), layer);
    CQXRequest* waiting = layer->GetTimeOutDlg()->GetRequests()[0];
    EXPECT_EQ(waiting->GetRequestType(), CLoadScene::kServerListRequest);
    EXPECT_EQ(waiting->GetState(), CQXRequest::kStateFailed);
    // Half a second more, so that a scene change that is merely late would be noticed.
    refresh(30);
    EXPECT_EQ(runningLayer<CLoadScene>(), layer) << file << ": the login scene does not open";
    EXPECT_FALSE(layer->IsLoadFinished());
    EXPECT_EQ(layer->GetLoadingLayer()->getParent(), layer) << "the overlay stays";
    EXPECT_TRUE(servers()->GetServerList().empty());
    for (const gxtest::RecordedRequest& sent : m_server.requests())
        EXPECT_NE(sent.path, "/qx_r_version") << "nothing is sent further";

    // The route is replaced before the retry, which sends the waiting request again; the good
    // reply must then lead on as on a normal start.
    m_server.addRoute({"/qx_r_serverlist", 2, "serverlist_plain.xml"});
    layer->GetTimeOutDlg()->onBtnReTry(nullptr, 0);
    ASSERT_TRUE(runUntil([&] { return onLoginScene(); })) << file;
    EXPECT_EQ(servers()->GetServerList().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Replies, CLoadSceneBadListTest,
                         ::testing::Values("serverlist_empty.xml", "code101.xml", "malformed.xml", "truncated.xml",
                                           "nocode.xml", "ok.xml", ""));

// A list of 50 MB passes the reply cap: its transfer fails, as a lost one does.
TEST_F(CLoadSceneTest, AListPastTheReplyCapWaitsInTheTimeOutDialog)
{
    gxtest::FakeRoute huge("/qx_r_serverlist", 2, "serverlist_plain.xml");
    // 50 << 20 is 52,428,800 bytes. The reply file is the one that works elsewhere, so its size
    // alone makes this transfer fail.
    huge.padding = 50u << 20;
    m_server.addRoute(huge);
    CLoadScene* layer = boot();
    ASSERT_TRUE(runUntil([&] { return layer->GetTimeOutDlg()->GetRequests().size() == 1; }));
    EXPECT_EQ(layer->GetTimeOutDlg()->getParent(), layer);
    EXPECT_TRUE(servers()->GetServerList().empty());
    refresh(10);
    EXPECT_EQ(runningLayer<CLoadScene>(), layer);
}

TEST_F(CLoadSceneTest, EveryEntryAfterTheFirstServerIsAServerWhateverItsName)
{
    m_server.addRoute({"/qx_r_serverlist", 2, "serverlist_siblings.xml"});
    boot();
    ASSERT_TRUE(runUntil([&] { return onLoginScene(); }));
    const std::vector<ServerInfoData> list = servers()->GetServerList();
    // Three entries although their elements are not all named alike: once the first server is
    // found, the elements after it are read as servers too.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1].m_id, 8);
    EXPECT_EQ(list[1].m_name, "Fenn");
    EXPECT_EQ(list[1].m_state, 2);
    EXPECT_EQ(list[1].m_para2, 5);
    EXPECT_EQ(list[1].m_payid, 4);
    // An id that does not fit reads as 0, and the entry stays in the list instead of being
    // dropped.
    EXPECT_EQ(list[2].m_id, 0) << "too large for an int";
    EXPECT_EQ(list[2].m_name, "");
    EXPECT_EQ(list[2].m_domain, "");
    EXPECT_EQ(list[2].m_state, 0);
}

TEST_F(CLoadSceneTest, WithANoticePageTheBootSceneWaitsUntilTheNoticeDialogIsGone)
{
    // Needed before the boot: with the platform hooks in place a notice address opens a dialog.
    // TearDown() removes the notice hook again.
    InstallNativeGameHooks();
    m_server.addRoute({"/qx_r_serverlist", 2, "serverlist.xml"});
    CLoadScene* layer = boot();
    ASSERT_TRUE(runUntil([&] { return !BYDialog::dialogStack().empty(); }));
    EXPECT_EQ(servers()->GetNoticeURL(), m_server.baseURL() + "/notice.html");
    EXPECT_EQ(g_iNoticeDialogOpen, 1);
    auto* notice = dynamic_cast<NoticeDialog*>(BYDialog::dialogStack().back());
    ASSERT_NE(notice, nullptr);
    // The boot layer is the dialog's delegate, and that is how it learns of the closing and can go
    // on.
    EXPECT_EQ(notice->getDelegate(), layer);
    EXPECT_EQ(layer->getChildByTag(CLoadScene::kLoadingTag), nullptr);
    refresh(30);
    EXPECT_EQ(runningLayer<CLoadScene>(), layer) << "waits while the notice is up";
    // Closing is what starts the hand-over. It also takes the dialog off the stack and sets the
    // open counter back to 0.
    notice->clickClose();
    ASSERT_TRUE(runUntil([&] { return onLoginScene(); }));
    EXPECT_EQ(g_iNoticeDialogOpen, 0);
    EXPECT_TRUE(BYDialog::dialogStack().empty());
}

TEST_F(CLoadSceneTest, TheDismissReportOfTheNoticeDialogAlsoLetsTheSceneGoOn)
{
    m_server.addRoute({"/qx_r_serverlist", 2, "serverlist.xml"});
    CLoadScene* layer = boot();
    // Without the platform's notice page no dialog shows: the scene waits.
    ASSERT_TRUE(runUntil([&] { return servers()->GetServerList().size() == 2; }));
    refresh(10);
    EXPECT_EQ(runningLayer<CLoadScene>(), layer);
    // Calls the delegate method the dialog would call, which shows that the report alone, with no
    // dialog ever opened, is enough to continue.
    layer->didDismissDialog();
    ASSERT_TRUE(runUntil([&] { return onLoginScene(); }));
}

TEST_F(CLoadSceneTest, FailuresShowTheTimeOutDialogOnceAndOtherEventsAreDropped)
{
    // The dialog must end up with exactly the two requests made below, so the list request of the
    // boot may not fail and join them while the test looks.
    m_server.addRoute({"/qx_r_serverlist", 2, "code101.xml", 200, 5000});
    CLoadScene* layer = boot();
    refresh(2);
    CQXRequest first;
    CQXRequest second;
    CRoundEventMgr* events = Singleton<CRoundEventMgr>::s_instance;
    // Time-out and level-up events alternate in the queue. The scene has to pick out the first
    // kind and throw the second away.
    for (CQXRequest* failed : {&first, &second}) {
        CTimeOutMsg* event = new CTimeOutMsg(E_ROUNDMSG_TIMEOUT);
        event->SetRequest(failed);
        events->AddMsg(event);
        events->AddMsg(new CLevelUpMsg(E_ROUNDMSG_LEVELUP));
    }
    refresh(5);
    // An empty queue shows that the level-up events were taken out as well. Left in place, they
    // would hold up what comes behind them.
    EXPECT_EQ(events->TopMsg(), nullptr);
    EXPECT_EQ(layer->GetTimeOutDlg()->getParent(), layer);
    EXPECT_EQ(layer->GetTimeOutDlg()->getZOrder(), CLoadScene::kTimeOutZ);
    // Both failures are kept, in the order they arrived, though the dialog was added to the layer
    // once.
    EXPECT_EQ(layer->GetTimeOutDlg()->GetRequests(), (std::vector<CQXRequest*>{&first, &second}));
    EXPECT_EQ(runningLayer<CLoadScene>(), layer) << "the scene waits for its list";
    m_server.stop();
}

TEST_F(CLoadSceneTest, WithoutAServerTheListWaitsInTheTimeOutDialogAndItsRetryGoesOn)
{
    // Nothing is expected to listen on port 1, so the connection itself fails. The variable is set
    // before the boot, when the list manager reads it.
    setenv(CServerListMgr::kBaseURLVariable, "http://127.0.0.1:1", 1);
    CLoadScene* layer = boot();
    ASSERT_TRUE(runUntil([&] { return layer->GetTimeOutDlg()->GetRequests().size() == 1; }));
    EXPECT_EQ(layer->GetTimeOutDlg()->getParent(), layer);
    EXPECT_EQ(layer->GetTimeOutDlg()->getZOrder(), CLoadScene::kTimeOutZ);
    EXPECT_EQ(layer->GetLoadingLayer()->getParent(), layer) << "the overlay stays";
    CQXRequest* waiting = layer->GetTimeOutDlg()->GetRequests()[0];
    EXPECT_EQ(waiting->GetRequestType(), CLoadScene::kServerListRequest);
    refresh(30);
    EXPECT_EQ(runningLayer<CLoadScene>(), layer);

    // The server is back: the retry sends the same request to it.
    setenv(CServerListMgr::kBaseURLVariable, m_server.baseURL().c_str(), 1);
    // The manager keeps the address it read at the start, so it has to read the variable again.
    servers()->LoadServerConfig();
    // The waiting request still carries the old address from when it was made; loading the
    // settings again does not change it.
    waiting->SetURL(m_server.baseURL() + "/qx_r_serverlist");
    layer->GetTimeOutDlg()->onBtnReTry(nullptr, 0);
    ASSERT_TRUE(runUntil([&] { return onLoginScene(); }));
    EXPECT_EQ(servers()->GetServerList().size(), 2u);
}

TEST_F(CLoadSceneTest, OnPlainHttpElsewhereTheReportAndTheListAreNotSentAndTheListWaitsInTheTimeOutDialog)
{
    // A name that is not this machine's, resolved to the fake server.
    const std::string port = std::to_string(m_server.port());
    // The entry has the form name:port:address. The name looks foreign to the transport rule while
    // a connection would still reach the fake server, so a request that was sent by mistake would
    // be counted there.
    setenv(gx::extension::kResolveVariable, ("list.velmora.test:" + port + ":127.0.0.1").c_str(), 1);
    unsetenv(gx::extension::kAllowPlainHttpVariable);
    gx::extension::GXHttpClient::destroyInstance();  // the client reads the setting when it is made
    setenv(CServerListMgr::kBaseURLVariable, ("http://list.velmora.test:" + port).c_str(), 1);
    testing::internal::CaptureStdout();
    CLoadScene* layer = boot();
    const bool waiting = runUntil([&] { return layer->GetTimeOutDlg()->GetRequests().size() == 1; });
    const std::string log = testing::internal::GetCapturedStdout();
    // Cleared before the first ASSERT, which would otherwise return and leave the name mapping to
    // later tests.
    unsetenv(gx::extension::kResolveVariable);
    ASSERT_TRUE(waiting) << "an empty reply is no list";
    const std::string refused =
        "GX: not sending the request to list.velmora.test: only https or this machine may receive it\n";
    size_t said = 0;
    // Counts the line by searching on from one character past each hit until there is none. Two
    // are expected, one for each refused request.
    for (size_t at = log.find(refused); at != std::string::npos; at = log.find(refused, at + 1))
        ++said;
    EXPECT_EQ(said, 2u) << "the report and the list:\n" << log;
    // The log alone would not prove it: the server must not have seen a single request.
    EXPECT_EQ(m_server.requestCount(), 0u);
    EXPECT_TRUE(servers()->GetServerList().empty());
    EXPECT_EQ(runningLayer<CLoadScene>(), layer);
}

TEST_F(CLoadSceneTest, LeavingDropsTheListRequestThatWaitsForItsRetry)
{
    setenv(CServerListMgr::kBaseURLVariable, "http://127.0.0.1:1", 1);
    CLoadScene* layer = boot();
    ASSERT_TRUE(runUntil([&] { return layer->GetTimeOutDlg()->GetRequests().size() == 1; }));
    CQXRequest* waiting = layer->GetTimeOutDlg()->GetRequests()[0];
    ASSERT_TRUE(settle());
    // Made before the teardown so that it can record the requests destroyed from here on.
    gxtest::DestroyedRequests destroyed;
    CAnimationView::Purge();
    purgeDirector();
    // The pointer serves as an address to look up and is not followed, as the object is gone.
    // Since the request holds the scene, one left waiting in the dialog would keep the scene alive
    // after leaving.
    EXPECT_TRUE(destroyed.contains(waiting)) << "it holds the scene";
}

// The list reply read on its own, with fresh settings and no scene.
class ServerListReplyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The writable folder comes first: the manager made by fresh() has to find empty settings
        // there and not those of an earlier test.
        use(m_writable.path());
        fresh();
    }
    void TearDown() override
    {
        // The fixture owns the manager, so the global pointer is cleared before the object goes
        // with the fixture.
        Singleton<CServerListMgr>::s_instance = nullptr;
        use("");
    }
    // An empty manager in place of the last one.
    void fresh()
    {
        // The new manager exists before the old one is deleted, and the pointer is moved right
        // after it, before any reply is read.
        m_manager = std::make_unique<CServerListMgr>();
        Singleton<CServerListMgr>::s_instance = m_manager.get();
    }
    std::vector<ServerInfoData> list() const { return m_manager->GetServerList(); }
    static void use(const std::string& writable)
    {
        // The cached settings and file objects are dropped before the root changes, so their next
        // use makes them anew against the new folder. The file object made afterwards also starts
        // without remembered paths.
        gx::GXUserDefault::purgeSharedUserDefault();
        gx::GXUserDefaultStore::purgeStandardStore();
        gx::GXFileUtils::purgeFileUtils();
        gx::GXFileUtilsIOS::setWritableRoot(writable);
        gx::GXFileUtils::sharedFileUtils()->purgeCachedEntries();
    }

    gxtest::TempDir m_writable;
    std::unique_ptr<CServerListMgr> m_manager;
};

// The texts of one entry as the list keeps them.
std::string describe(const ServerInfoData& server)
{
    // The order is id, name, domain, state, para1, para2 and payid. An entry with nothing readable
    // in it therefore gives "0|||0|0|0|0".
    return std::to_string(server.m_id) + "|" + server.m_name + "|" + server.m_domain + "|" +
           std::to_string(server.m_state) + "|" + std::to_string(server.m_para1) + "|" +
           std::to_string(server.m_para2) + "|" + std::to_string(server.m_payid);
}

TEST_F(ServerListReplyTest, EntryTextsAreTrimmedDecodedAndNumbersAreWholeDecimalsOfAnInt)
{
    struct Case {
        const char* entry;
        const char* read;
    };
    // Blanks around a text go and runs inside it shrink to one, except in CDATA, which is kept as
    // written. Of two names the first counts, and text stops at a child element. A number must be
    // a whole decimal within an int: "+5" gives 5 and 2147483647 is kept, while 2147483648,
    // "12abc", "0x10" and "1.5" give 0. The element busy fills the state and payzoneid the payid.
    const Case cases[] = {
        {"<id> 7 </id><name>\n  Hidden   Leaf \t</name><domain> http://h:1 </domain>",
         "7|Hidden Leaf|http://h:1|0|0|0|0"},
        {"<id>1</id><name>Sand &amp; Sea &lt;2&gt; &quot;x&quot; &apos;y&apos;</name>",
         "1|Sand & Sea <2> \"x\" 'y'||0|0|0|0"},
        {"<name>&#26408;&#x53F6; \xe6\x9c\xa8</name><domain>http://h/?a=1&amp;b=2</domain>",
         "0|\xe6\x9c\xa8\xe5\x8f\xb6 \xe6\x9c\xa8|http://h/?a=1&b=2|0|0|0|0"},
        {"<name><![CDATA[ <Mist> & co ]]></name>", "0| <Mist> & co ||0|0|0|0"},
        {"<id></id><name></name><domain/><busy/>", "0|||0|0|0|0"},
        {"<id>2147483647</id><busy>-2147483648</busy><para1>2147483648</para1><para2>+5</para2>"
         "<payzoneid>12abc</payzoneid>",
         "2147483647|||-2147483648|0|5|0"},
        {"<id>0x10</id><busy>1.5</busy><para1>--1</para1><para2>1 2</para2>", "0|||0|0|0|0"},
        {"<!-- a note --><id>3</id><name>A<b>B</b></name><name>second</name>", "3|A||0|0|0|0"},
        {"<id><n>4</n></id><name><!-- empty --></name>", "0|||0|0|0|0"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.entry);
        fresh();
        // Each entry is wrapped in the smallest reply that is accepted, so a difference can come
        // just from the entry.
        ASSERT_TRUE(CLoadScene::ReadServerList(std::string("<VELMORA code=\"0\"><serverlist><server>") + test.entry +
                                               "</server></serverlist></VELMORA>"));
        ASSERT_EQ(list().size(), 1u);
        EXPECT_EQ(describe(list()[0]), test.read);
    }
}

TEST_F(ServerListReplyTest, ValuesAreReadFromChildrenNotFromAttributes)
{
    ASSERT_TRUE(CLoadScene::ReadServerList(
        "<VELMORA code=\"0\"><noticeurl><url>http://n/</url></noticeurl><serverlist id=\"1\">"
        "<server id=\"7\" name=\"Orvale\" domain=\"http://h\"/><server><id>8</id></server></serverlist></VELMORA>"));
    ASSERT_EQ(list().size(), 2u);
    // The first server has its values in attributes alone and reads as an empty entry; it still
    // counts as one.
    EXPECT_EQ(describe(list()[0]), "0|||0|0|0|0");
    EXPECT_EQ(list()[1].m_id, 8);
    EXPECT_EQ(m_manager->GetNoticeURL(), "") << "the page is the attribute \"url\"";

    // There is no fresh() before this, so the two servers read above show that a refused reply
    // leaves the earlier list and the notice address untouched.
    EXPECT_FALSE(CLoadScene::ReadServerList("<VELMORA code=\"0\"><noticeurl url=\"http://m/\"/></VELMORA>"));
    EXPECT_EQ(m_manager->GetNoticeURL(), "") << "a reply without a server changes nothing";
    EXPECT_EQ(list().size(), 2u);

    // An empty server element is enough for the reply to be accepted, and then its notice address
    // is taken over. Character references in attributes are decoded, but the trimming of element
    // texts does not apply.
    ASSERT_TRUE(CLoadScene::ReadServerList("<VELMORA code=\"0\"><noticeurl url=\" http://n/?a=1&amp;b \"/>"
                                           "<serverlist><server/></serverlist></VELMORA>"));
    EXPECT_EQ(m_manager->GetNoticeURL(), " http://n/?a=1&b ") << "an attribute keeps its blanks";
}

TEST_F(ServerListReplyTest, ABrokenOrRefusedReplyAddsNothing)
{
    // Most of these hold a readable server, so one that was added before the error was found would
    // show up. The code must be an attribute of the root and exactly "0": "1", " 0", "00" and a
    // child element named code are all refused. So are words before the root, cut-off or
    // mismatched tags and a repeated attribute.
    const char* const bodies[] = {
        "",
        "   ",
        "<VELMORA code=\"0\"><serverlist><server><id>7</id></server>",
        "<VELMORA code=\"0\"><serverlist><server><id>7</id></serverlist></VELMORA>",
        "<VELMORA code=\"0\"><serverlist><server><id>7</id></server></serverlist></VELMORA",
        "<VELMORA code=\"0\"><serverlist><server><id>7</ID></server></serverlist></VELMORA>",
        "<VELMORA code=\"0\" code=\"0\"><serverlist><server><id>7</id></server></serverlist></VELMORA>",
        "<VELMORA code=\"0\"><serverlist><server><id a=\"1>7</id></server></serverlist></VELMORA>",
        "<VELMORA code=\"0\"><serverlist><server><id>7<!-- unclosed </id></server></serverlist></VELMORA>",
        "<VELMORA code=\"0\"><serverlist><server><name><![CDATA[x</name></server></serverlist></VELMORA>",
        "<VELMORA code=\"1\"><serverlist><server><id>7</id></server></serverlist></VELMORA>",
        "<VELMORA code=\" 0\"><serverlist><server><id>7</id></server></serverlist></VELMORA>",
        "<VELMORA code=\"00\"><serverlist><server><id>7</id></server></serverlist></VELMORA>",
        "<VELMORA><code>0</code><serverlist><server><id>7</id></server></serverlist></VELMORA>",
        "Notice: late <VELMORA code=\"0\"><serverlist><server><id>7</id></server></serverlist></VELMORA>",
        "<!-- only a note -->",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
    };
    for (const char* body : bodies) {
        SCOPED_TRACE(body);
        // A new manager for each body, so that an empty list speaks for this body alone.
        fresh();
        EXPECT_FALSE(CLoadScene::ReadServerList(body));
        EXPECT_TRUE(list().empty());
    }
}

TEST_F(ServerListReplyTest, WhatFollowsTheRootElementIsNotRead)
{
    // Reading ends with the root's closing tag. A stray "<" after it is no error, a notice address
    // there is not taken, and a second root with code 1 does not refuse the first.
    for (const char* after : {"<", "trailing words", "<noticeurl url=\"http://n/\"/>", "<VELMORA code=\"1\"/>"}) {
        SCOPED_TRACE(after);
        fresh();
        EXPECT_TRUE(CLoadScene::ReadServerList(
            std::string("<VELMORA code=\"0\"><serverlist><server><id>7</id></server></serverlist></VELMORA>") + after));
        ASSERT_EQ(list().size(), 1u);
        EXPECT_EQ(list()[0].m_id, 7);
        EXPECT_EQ(m_manager->GetNoticeURL(), "");
    }
}

TEST_F(ServerListReplyTest, AReplyNestedTooDeepIsRefusedWithOneLine)
{
    const std::string servers = "<serverlist><server><id>7</id></server></serverlist>";
    // With the closing tags missing as well, the answer must be the same line: the depth limit has
    // to act before the end of the text is reached.
    for (bool closed : {true, false}) {
        SCOPED_TRACE(closed ? "closed" : "unclosed");
        fresh();
        testing::internal::CaptureStdout();
        EXPECT_FALSE(CLoadScene::ReadServerList(
            gxtest::NestedXml(50000, "<VELMORA code=\"0\">" + servers, "</VELMORA>", closed)));
        // Compared as a whole, so a second line or any other output fails too.
        EXPECT_EQ(testing::internal::GetCapturedStdout(), gxtest::TooDeepLine("reply"));
        EXPECT_TRUE(list().empty());
    }
    fresh();
    // The root adds one level to the 255 nested elements, which makes the 256 named below. The
    // servers stand before the nesting and must still be read.
    EXPECT_TRUE(CLoadScene::ReadServerList(gxtest::NestedXml(255, "<VELMORA code=\"0\">" + servers, "</VELMORA>")))
        << "256 elements deep is read";
    EXPECT_EQ(list().size(), 1u);
}

TEST_F(ServerListReplyTest, TheFirstElementIsTheRootWhateverItsNameAndWhatSurroundsIt)
{
    // A byte order mark, the XML declaration and a comment come before the root, and the root has
    // another name. Its code and its structure decide, together with the server inside.
    ASSERT_TRUE(CLoadScene::ReadServerList("\xef\xbb\xbf<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                           "<!-- a note -->\n<REPLY code=\"0\" message=\"m\">\n  <serverlist>\n"
                                           "    <server><id>5</id></server>\n  </serverlist>\n</REPLY>\n"
                                           "<!-- end -->\n"));
    ASSERT_EQ(list().size(), 1u);
    EXPECT_EQ(list()[0].m_id, 5);
}

}  // namespace
