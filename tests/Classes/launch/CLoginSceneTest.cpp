/*
 * Drives the login scene against a local fake server and checks the labels, the requests that
 * reached the server with their bodies, and the state left in the session, the server list and the
 * saved settings. A typical test adds its routes, boots to the scene, taps or calls the sign-in
 * helper, then polls with runUntil until the awaited state appears. The chosen server and the
 * session's server are held apart, and several tests follow how a login brings them together. The
 * account, user and server list are process-wide singletons, so what one test leaves in them can
 * reach the next.
 */
#include "tests/Classes/launch/LoginFixture.h"

#include "Classes/network/CQXRequest.h"
#include "Classes/scene/anim/CShowTipView.h"
#include "extensions/network/GXHttpClient.h"
#include "extensions/network/GXHttpTransport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace launchtest;

TEST_F(CLoginSceneTest, TheLabelsShowTheRecommendedServerTheGuestNameAndTheVersion)
{
    // This reply marks the application as too old, so the scene does not begin a sign-in on its
    // own and the guest name can still be read.
    CLoginScene* login = boot("version_newapp.xml");
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(labelText(login->getNode("label_servername")), "Orvale");
    EXPECT_EQ(labelText(login->getNode("label_idname")), "Guest") << "menu string 170";
    EXPECT_EQ(labelText(login->getNode("label_versioninfo")), "V" + GetGameVersion());
    EXPECT_EQ(labelText(login->getNode("label_versioninfo")), "V1.0.0");
    // The list manager's choice, the scene's own copy and the head of the recent list must all
    // agree on server 7 after boot.
    EXPECT_EQ(servers()->GetSelectConfig().m_id, 7);
    EXPECT_EQ(login->GetServer().m_id, 7);
    ASSERT_FALSE(servers()->GetChacheList().empty());
    EXPECT_EQ(servers()->GetChacheList()[0].m_id, 7) << "the recommended server first";
}

TEST_F(CLoginSceneTest, TheVersionRequestHandsTheServerToTheSessionFirst)
{
    ASSERT_NE(boot("version_newapp.xml"), nullptr);
    const std::vector<gxtest::RecordedRequest> version = requestsTo("/qx_r_version");
    ASSERT_EQ(version.size(), 1u);
    // Uin and Session are empty because no area login has happened yet. Pt, ServerID and GroupID
    // carry the same values the session is checked for below: 1, 7 and 0.
    EXPECT_EQ(version[0].body, "Uin=&Session=&Pt=1&ServerID=7&GroupID=0&Cmd=2");
    EXPECT_EQ(user()->GetServerDomain(), m_server.baseURL());
    EXPECT_EQ(user()->GetAreaID(), 7);
    EXPECT_EQ(user()->GetPayID(), 3);
    EXPECT_EQ(user()->GetPlatformID(), 1);
    EXPECT_EQ(user()->GetGroupID(), 0);
}

TEST_F(CLoginSceneTest, SignedOutTheLoginButtonOnlyStartsTheSignInAndTheSignInSendsNothing)
{
    // A platform sign-in lasts as long as the process, so the signed-out half of this test can
    // only be observed before any other test has signed in.
    if (signedInBefore())
        GTEST_SKIP() << "the platform account was signed in by an earlier test of this process";
    CLoginScene* login = boot("version_newapp.xml");
    ASSERT_NE(login, nullptr);
    // Frames run before the zero check, since a sign-in started by itself would need time to show
    // up.
    frames();
    ASSERT_EQ(signIns(), 0) << "an application too old does not sign in";
    tap(kLoginButton[0], kLoginButton[1]);
    EXPECT_EQ(signIns(), 1);
    // The sign-in finishes some frames after the tap, so its session is awaited. The extra frames
    // that follow would let a wrongly chained area login reach the server before the emptiness
    // check.
    ASSERT_TRUE(runUntil([] { return !Singleton<CServerLogin>::s_instance->GetSession().empty(); }));
    frames();
    EXPECT_TRUE(requestsTo("/qx_w_login2").empty());
    EXPECT_EQ(labelText(login->getNode("label_idname")), platformAccount()->nickName());
    const CServerLogin* account = Singleton<CServerLogin>::s_instance;
    // The platform account holds the member ID as a number while CServerLogin keeps it as text,
    // hence the conversion.
    EXPECT_EQ(account->GetUserID(), std::to_string(platformAccount()->memberId()));
    EXPECT_EQ(account->GetSession(), platformAccount()->session());
    EXPECT_EQ(login->GetLoadingLayer()->getParent(), nullptr);

    // The second tap sends the area login of a returning player.
    tap(kLoginButton[0], kLoginButton[1]);
    // Has to be read straight after the tap: once the reply is handled the loader takes over from
    // this scene, and login is not used after that wait.
    EXPECT_EQ(login->GetLoadingLayer()->getParent(), login) << "busy while it is in flight";
    ASSERT_TRUE(runUntil([&] { return onLoader(); }));
    const std::vector<gxtest::RecordedRequest> area = requestsTo("/qx_w_login2");
    ASSERT_EQ(area.size(), 1u);
    EXPECT_EQ(area[0].body, areaLoginBody(7));
    EXPECT_EQ(user()->GetUserID(), "10042");
    EXPECT_EQ(user()->GetSessionID(), "s-3f9a");
    EXPECT_EQ(setting("userlocal"), "{\n   \"servers\" : [ 7 ]\n}\n") << "saved on leaving";
}

// Separates the server picked in the list from the one the session uses. Picking Tamsa moves the
// first from 7 to 9 at once, while the area ID stays 7 until the login, which then sends 9 in its
// body.
TEST_F(CLoginSceneTest, AnotherServerChangesTheLabelAndTheChosenServerButNotTheSession)
{
    CLoginScene* login = boot("version_newapp.xml");
    ASSERT_NE(login, nullptr);
    // Copied out of the list, so OnSelect gets a value that does not depend on what happens to the
    // list entry.
    const ServerInfoData tamsa = servers()->GetServerList()[1];
    gx::GXLayer* selector = gx::GXLayer::create();
    login->addChild(selector, CLoginScene::kSelectorZ);
    login->OnSelect(tamsa, selector);
    EXPECT_EQ(selector->getParent(), nullptr) << "the selector is closed";
    EXPECT_EQ(labelText(login->getNode("label_servername")), "Tamsa");
    EXPECT_EQ(servers()->GetSelectConfig().m_id, 9);
    EXPECT_EQ(user()->GetAreaID(), 7) << "the session keeps the server until the login";
    EXPECT_EQ(requestsTo("/qx_r_version").size(), 1u) << "no second version check";

    signInAndLogin(login);
    EXPECT_EQ(user()->GetAreaID(), 9);
    ASSERT_TRUE(runUntil([&] { return onLoader(); }));
    ASSERT_EQ(requestsTo("/qx_w_login2").size(), 1u);
    EXPECT_EQ(requestsTo("/qx_w_login2")[0].body, areaLoginBody(9));
    // The settings text is compared exactly, whitespace and final newline included. Server 7 from
    // the boot stays in the list and moves behind 9.
    EXPECT_EQ(setting("userlocal"), "{\n   \"servers\" : [ 9, 7 ]\n}\n") << "the server logged into first";
}

TEST_F(CLoginSceneTest, TheSelectorButtonOpensTheSelectorWhoseChoiceIsShown)
{
    CLoginScene* login = boot("version_newapp.xml");
    ASSERT_NE(login, nullptr);
    tap(566, 312);
    CServerSelector* selector = nullptr;
    gx::GXArray* children = login->getChildren();
    // The selector is found by its type among the scene's children; a child of another type gives
    // null from dynamic_cast and is passed over.
    for (unsigned int i = 0; i < children->count(); ++i) {
        if (auto* found = dynamic_cast<CServerSelector*>(static_cast<gx::GXNode*>(children->objectAtIndex(i))))
            selector = found;
    }
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->getZOrder(), CLoginScene::kSelectorZ);
    refresh(1);
    // The second server, right in the grid's top row; the selector closes inside its own touch.
    selector->retain();
    tap(564, 588);
    EXPECT_EQ(selector->getParent(), nullptr);
    // Balances the retain above, which keeps the selector valid for the parent check after its own
    // touch has removed it from the scene.
    selector->release();
    EXPECT_EQ(labelText(login->getNode("label_servername")), "Tamsa");
    EXPECT_EQ(servers()->GetSelectConfig().m_id, 9);
    EXPECT_EQ(user()->GetAreaID(), 7);
}

TEST_F(CLoginSceneTest, AnAreaLoginWithoutACharacterOpensTheNewCharacterScreenAndStoresNothing)
{
    // The route is in place before the boot, so the later area login is answered with this reply.
    m_server.addRoute({"/qx_w_login2", 2200, "login2_noreg.xml"});
    CLoginScene* login = boot("version_newapp.xml");
    ASSERT_NE(login, nullptr);
    signInAndLogin(login);
    ASSERT_TRUE(runUntil([&] { return onNewCharacter(); }));
    // Reaching character creation sets this state to 2, whereas replies that keep the player on
    // the login scene leave it at 0.
    EXPECT_EQ(g_iPlayVideoState, 2);
    EXPECT_EQ(user()->GetSessionID(), "");
    EXPECT_EQ(user()->GetUserID(), "");
    // Only the account data is withheld: the server is still remembered, although session and user
    // ID stay empty.
    EXPECT_EQ(setting("userlocal"), "{\n   \"servers\" : [ 7 ]\n}\n");
}

// An area-login reply that must leave the scene as it is.
struct StayCase {
    // Names the area-login reply to serve, and is streamed into failure messages so the failing
    // parameter can be recognised.
    const char* file;
    const char* tip;  // the floating tip's text; null: none
};

class CLoginSceneStayTest : public CLoginSceneTest, public ::testing::WithParamInterface<StayCase> {};

TEST_P(CLoginSceneStayTest, AnAreaLoginReplyWithoutAnAccountStoresNothingAndStays)
{
    const StayCase& c = GetParam();
    m_server.addRoute({"/qx_w_login2", 2200, c.file});
    CLoginScene* login = boot("version_newapp.xml");
    ASSERT_NE(login, nullptr);
    signInAndLogin(login);
    // The overlay goes up with the login request, so its losing its parent marks the reply as
    // handled. The frames after it give an unwanted scene change time to happen before the scene
    // is compared.
    ASSERT_TRUE(runUntil([&] { return login->GetLoadingLayer()->getParent() == nullptr; })) << c.file;
    frames();
    EXPECT_EQ(loginScene(), login) << c.file;
    EXPECT_EQ(user()->GetSessionID(), "") << c.file;
    EXPECT_EQ(g_iPlayVideoState, 0) << c.file;
    CShowTipView* tip = nullptr;
    gx::GXArray* children = login->getChildren();
    for (unsigned int i = 0; i < children->count(); ++i) {
        if (auto* found = dynamic_cast<CShowTipView*>(static_cast<gx::GXNode*>(children->objectAtIndex(i))))
            tip = found;
    }
    if (c.tip) {
        ASSERT_NE(tip, nullptr) << c.file;
        EXPECT_EQ(tip->GetText(), c.tip);
        EXPECT_EQ(tip->getZOrder(), CLoginScene::kTipZ);
    } else {
        EXPECT_EQ(tip, nullptr) << c.file;
    }
}

// Only code101.xml expects a tip, "Wind". For the others the null tip makes the test require that
// no tip view exists at all.
INSTANTIATE_TEST_SUITE_P(Replies, CLoginSceneStayTest,
                         ::testing::Values(StayCase{"code101.xml", "Wind"}, StayCase{"malformed.xml", nullptr},
                                           StayCase{"truncated.xml", nullptr}, StayCase{"nocode.xml", nullptr},
                                           StayCase{"login2_noinfo.xml", nullptr},
                                           StayCase{"login2_nosession.xml", nullptr}));

// An absent field is treated like a player without a character: the scene moves on to character
// creation with no session stored, unlike the incomplete replies above, which keep the player
// where he is.
TEST_F(CLoginSceneTest, AMissingHasregReadsAsANewPlayer)
{
    m_server.addRoute({"/qx_w_login2", 2200, "login2_nohasreg.xml"});
    CLoginScene* login = boot("version_newapp.xml");
    ASSERT_NE(login, nullptr);
    signInAndLogin(login);
    ASSERT_TRUE(runUntil([&] { return onNewCharacter(); }));
    EXPECT_EQ(user()->GetSessionID(), "");
}

TEST_F(CLoginSceneTest, WithoutAServerTheLoginButtonSendsNothing)
{
    ASSERT_NE(boot("version_newapp.xml"), nullptr);
    // The boot scene never goes on without a server: a login scene over an empty list.
    delete Singleton<CServerListMgr>::s_instance;
    // The instance pointer dangles between the delete and this assignment, so no frame may run in
    // between.
    Singleton<CServerListMgr>::s_instance = new CServerListMgr();
    Singleton<CServerListMgr>::s_instance->LoadServerConfig();
    CLoginScene* first = loginScene();
    m_director->replaceScene(CLoginScene::scene());
    // The old scene can still be current just after replaceScene, so the wait asks for a login
    // scene that differs from the first one.
    ASSERT_TRUE(runUntil([&] { return loginScene() && loginScene() != first; }));
    CLoginScene* login = loginScene();
    ASSERT_TRUE(runUntil([&] { return login->GetLoadingLayer()->getParent() == nullptr; }));
    EXPECT_EQ(labelText(login->getNode("label_servername")), "");
    signInAndLogin(login);
    frames();
    EXPECT_TRUE(requestsTo("/qx_w_login2").empty());
    EXPECT_EQ(login->GetLoadingLayer()->getParent(), nullptr);
}

// Covers the path where the account is already signed in when the scene opens: one tap leads
// straight to the area login, while a signed-out player needs one tap to sign in and another to
// log in.
TEST_F(CLoginSceneTest, ANewLoginSceneChecksTheVersionAgainAndLogsInAtOnceWhenStillSignedIn)
{
    CLoginScene* login = boot("version_current.xml");
    ASSERT_NE(login, nullptr);
    ASSERT_TRUE(runUntil([] { return !Singleton<CServerLogin>::s_instance->GetSession().empty(); }))
        << "nothing to update: the sign-in starts";
    m_director->replaceScene(CLoginScene::scene());
    ASSERT_TRUE(runUntil([&] { return loginScene() && loginScene() != login; }));
    // One request comes from the boot and one from the replacement scene, which shows that the
    // check belongs to each scene and not to the process.
    ASSERT_TRUE(runUntil([&] { return requestsTo("/qx_r_version").size() == 2; }));
    CLoginScene* again = loginScene();
    ASSERT_TRUE(runUntil([&] { return again->GetLoadingLayer()->getParent() == nullptr; }));
    tap(kLoginButton[0], kLoginButton[1]);
    ASSERT_TRUE(runUntil([&] { return onLoader(); }));
    EXPECT_EQ(requestsTo("/qx_w_login2").size(), 1u);
}

TEST_F(CLoginSceneTest, AFailedVersionRequestWaitsInTheTimeOutDialogUnderTheOverlay)
{
    m_server.addRoute({"/qx_r_serverlist", 2, "serverlist_plain.xml"});
    CLoginScene* login = nullptr;
    m_server.addRoute({"/qx_r_version", 2, "", 500});
    runBootScene();
    // The lambda assigns login while polling, so the pointer is set as soon as the scene exists
    // and can be used by the next wait.
    ASSERT_TRUE(runUntil([&] { return (login = loginScene()) != nullptr; }));
    ASSERT_TRUE(runUntil([&] { return login->GetTimeOutDlg()->getParent() != nullptr; }));
    EXPECT_EQ(login->GetTimeOutDlg()->getZOrder(), CLoginScene::kTimeOutZ);
    // The failed request is held by the dialog, which is what lets a retry send it again.
    EXPECT_EQ(login->GetTimeOutDlg()->GetRequests().size(), 1u);
    EXPECT_EQ(login->GetLoadingLayer()->getParent(), login) << "the overlay stays";
    frames();
    EXPECT_EQ(signIns(), 0);
}

TEST_F(CLoginSceneTest, AVersionListFromAPlainHttpServerElsewhereIsRefusedWithTheUnreadableReplyTip)
{
    // The base configuration names the fake server by a name that is not
    // this machine's, resolved to 127.0.0.1 by the transport.
    const std::string port = std::to_string(m_server.port());
    setenv(gx::extension::kResolveVariable, ("game.velmora.test:" + port + ":127.0.0.1").c_str(), 1);
    setenv(CServerListMgr::kBaseURLVariable, ("http://game.velmora.test:" + port).c_str(), 1);
    // Drops the shared client so the requests below go through one created after both variables
    // were set.
    gx::extension::GXHttpClient::destroyInstance();
    m_server.addRoute({"/qx_r_version", 2, "version_newapp.xml"});
    // Until the capture is read and the resolve variable is unset, outcomes are kept in bools. A
    // failing ASSERT returns at once and would leave stdout captured and the variable set for
    // later tests.
    testing::internal::CaptureStdout();
    CLoadScene* layer = runBootScene();
    // The server list is refused too; retried from this machine, it leads to the login scene.
    const bool listWaits = runUntil([&] { return layer->GetTimeOutDlg()->GetRequests().size() == 1; });
    if (listWaits) {
        // The held request is pointed at the fake server's own address before the retry, so the
        // list now loads while the version request still goes to the foreign name.
        layer->GetTimeOutDlg()->GetRequests()[0]->SetURL(m_server.baseURL() + "/qx_r_serverlist");
        layer->GetTimeOutDlg()->onBtnReTry(nullptr, 0);
    }
    CLoginScene* login = nullptr;
    // The short circuit skips the wait for a login scene when the list request never reached the
    // dialog.
    const bool shown = listWaits && runUntil([&] { return (login = loginScene()) != nullptr; }) &&
                       runUntil([&] { return login->GetLoadingLayer()->getParent() == nullptr; });
    const std::string log = testing::internal::GetCapturedStdout();
    unsetenv(gx::extension::kResolveVariable);
    ASSERT_TRUE(listWaits);
    ASSERT_TRUE(shown);
    EXPECT_TRUE(requestsTo("/qx_r_version").empty()) << "nothing was sent";
    EXPECT_NE(log.find("GX: not sending the session to game.velmora.test: only https or this machine may receive it\n"),
              std::string::npos)
        << log;
    std::vector<CShowTipView*> tips;
    for (unsigned int i = 0; login->getChildren() && i < login->getChildren()->count(); ++i) {
        if (auto* tip = dynamic_cast<CShowTipView*>(login->getChildren()->objectAtIndex(i)))
            tips.push_back(tip);
    }
    ASSERT_EQ(tips.size(), 1u);
    // The expected text is taken from a second tip view instead of being spelled out here. The
    // check that it is not empty keeps two blank texts from passing as a match.
    CShowTipView* expected = new CShowTipView();
    expected->SetUnreadableReplyText();
    EXPECT_EQ(tips[0]->GetText(), expected->GetText());
    EXPECT_FALSE(expected->GetText().empty());
    expected->release();
    EXPECT_EQ(login->GetUpdateDialog(), nullptr);
    EXPECT_EQ(signIns(), 0);
}

}  // namespace
