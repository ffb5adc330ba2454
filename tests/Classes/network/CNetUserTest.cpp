/*
 * Calls the request builders of CNetUser against the fixture's fake server and compares the path,
 * form body and reply with the expected ones. Most tests follow one path: a TestScreen is passed
 * as both delegate and owner, the builder sends, waitFor() runs until the screen has its reply,
 * and the recorded request is read back by index. The screen's retain count then shows whether a
 * request still holds it. The last test sends nothing and checks which copy of a Lua script gets
 * run.
 */
#include "tests/Classes/network/GameNetworkFixture.h"

#include "Classes/network/CNetUser.h"
#include "Classes/network/GameVersion.h"
#include "gx/platform/GXFileUtils.h"
#include "gx/platform/linux/GXFileUtilsIOS.h"
#include "libs/lua/gx_support/GXLuaEngine.h"
#include "tests/support/TempDir.h"

#include <lua.hpp>
#include <sys/stat.h>

#include <fstream>

namespace gxtest {
namespace {

// Reads the singleton on each call instead of keeping a pointer, so a test talks to whichever
// instance is installed at that moment.
CNetUser* user()
{
    return Singleton<CNetUser>::s_instance;
}

// The common fields of the signed-in session of the fixture.
const std::string kCommon = "Uid=10042&Session=s-3f9a&Clinettime=T&Platform=ios&Version=" + GetGameVersion() +
                            "&Pt=4&ServerID=9&GroupID=2";
// The account fields: "Uin" and "Session" of the account login.
const std::string kAccount = "Uin=acct-77&Session=acct%20session%261";

// A plain TEST with a session on the stack, so neither the fake server nor the singleton takes
// part.
TEST(CNetUserState, IsLoginOnlyWithASession)
{
    CNetUser session;
    EXPECT_FALSE(session.IsLogin());
    session.SetUserID("10042");
    EXPECT_FALSE(session.IsLogin()) << "a user id alone is no session";
    session.SetSessionID("s-3f9a");
    EXPECT_TRUE(session.IsLogin());
    EXPECT_EQ(session.GetPayID(), 1);
    // A null domain is accepted and reads back as empty text.
    session.SetDomain(nullptr);
    EXPECT_EQ(session.GetServerDomain(), "");
}

// The server picks its reply by path and Cmd together, so a wrong value in either shows up as a
// wrong reply as well as a wrong request.
TEST_F(GameNetworkTest, EveryBuilderSendsItsFieldsInOrderToItsPath)
{
    logIn();
    // One builder call and what it must send; autoRelease tells whether the request is expected to
    // let its owner go once the reply is delivered.
    struct Case {
        const char* name;
        std::function<void(CQXNetDelegate*, gx::GXObject*)> build;
        std::string path;
        std::string body;
        std::string reply;
        bool autoRelease;
    };
    // Neither path nor Cmd is unique here: the wheel and the adventure share 1400, while MergeMark
    // and FetchMark share /qx_w_markchip. Field order matters too, as LoadChapterList puts Cmd
    // before the common fields. RegistArea takes Pt=4 and ServerID=9 from the session, whereas
    // LoginArea(11, 6) sends its own arguments as ServerID=11 and Pt=6.
    const Case cases[] = {
        {"LoadNinjaList", [](CQXNetDelegate* d, gx::GXObject* o) { user()->LoadNinjaList(d, o); }, "/qx_r_ninjalist",
         kCommon + "&Cmd=1200", "ninjalist.xml", true},
        {"LoadUserInfoData", [](CQXNetDelegate* d, gx::GXObject* o) { user()->LoadUserInfoData(d, o); },
         "/qx_r_mainpage", kCommon + "&Cmd=1301", "mainpage.xml", true},
        {"LoadRouletteInfoData", [](CQXNetDelegate* d, gx::GXObject* o) { user()->LoadRouletteInfoData(d, o); },
         "/qx_r_wheel", kCommon + "&Cmd=1400", "wheel.xml", true},
        {"LoadRoundInfo", [](CQXNetDelegate* d, gx::GXObject* o) { user()->LoadRoundInfo(d, o); }, "/qx_r_adventure",
         kCommon + "&Cmd=1400", "adventure.xml", true},
        {"LoadUserCards", [](CQXNetDelegate* d, gx::GXObject* o) { user()->LoadUserCards(d, o); }, "/qx_r_bagage",
         kCommon + "&Cmd=1300", "bagage.xml", true},
        {"LoadMarkChip", [](CQXNetDelegate* d, gx::GXObject* o) { user()->LoadMarkChip(d, o); }, "/qx_r_markchip",
         kCommon + "&Cmd=1600", "markchip.xml", true},
        {"LoadChapterList", [](CQXNetDelegate* d, gx::GXObject* o) { user()->LoadChapterList(d, o); }, "/qx_r_dup",
         "Cmd=7000&" + kCommon, "dup.xml", true},
        {"MergeMark", [](CQXNetDelegate* d, gx::GXObject* o) { user()->MergeMark(5, d, o); }, "/qx_w_markchip",
         kCommon + "&Cmd=2800&MarkID=5", "ok.xml", true},
        {"FetchMark", [](CQXNetDelegate* d, gx::GXObject* o) { user()->FetchMark(6, d, o); }, "/qx_w_markchip",
         kCommon + "&Cmd=2801&MarkID=6", "ok.xml", true},
        {"PlunderList", [](CQXNetDelegate* d, gx::GXObject* o) { user()->PlunderList(3, 11, d, o); }, "/qx_r_pk",
         kCommon + "&Cmd=1700&Times=3&ChipID=11", "plunder.xml", true},
        {"FightList", [](CQXNetDelegate* d, gx::GXObject* o) { user()->FightList(1701, 2, 30, d, o); }, "/qx_r_pk",
         kCommon + "&Cmd=1701&Times=2&Level=30", "duel.xml", true},
        {"RegistArea", [](CQXNetDelegate* d, gx::GXObject* o) { user()->RegistArea(2, 104, "Iso taka \xC3\xA9", d, o); },
         "/qx_w_reg2", kAccount + "&Pt=4&ServerID=9&Country=2&Card=104&Nick=Iso%20taka%20%C3%A9&GroupID=2&Cmd=2100",
         "reg2.xml", true},
        {"LoginArea", [](CQXNetDelegate* d, gx::GXObject* o) { user()->LoginArea(11, 6, d, o); }, "/qx_w_login2",
         kAccount + "&Pt=6&ServerID=11&GroupID=2&Cmd=2200", "login2.xml", true},
    };
    // The server's record is not cleared between cases, so this index has to advance by exactly
    // one request per case.
    size_t count = 0;
    for (const Case& c : cases) {
        TestScreen* screen = new TestScreen();
        c.build(screen, screen);
        ASSERT_TRUE(waitFor([&] { return screen->replies.size() == 1; })) << c.name;
        const RecordedRequest received = m_server.requests()[count++];
        EXPECT_EQ(received.path, c.path) << c.name;
        // kCommon writes the client time as a plain T, so the received body is normalised before
        // the comparison.
        EXPECT_EQ(normalisedBody(received.body), c.body) << c.name;
        EXPECT_EQ(screen->replies[0].body, networkFixture(c.reply)) << c.name << ": routed by path and Cmd";
        EXPECT_EQ(screen->replies[0].type, -1) << c.name;
        // The reply is recorded inside the callback, while the request still holds the screen; the
        // count is final only after settling. It is 1 for the test's own reference, or 2 if a
        // request still holds the screen.
        ASSERT_TRUE(settle());
        EXPECT_EQ(screen->retainCount(), c.autoRelease ? 1u : 2u) << c.name << ": auto-release frees the owner";
        screen->release();
    }
    // Index 11 is RegistArea, the twelfth case. Its nick has spaces and a two-byte character,
    // which must decode into one field and not raise the count above nine.
    ASSERT_EQ(m_server.requests()[11].fields.size(), 9u);
    EXPECT_EQ(m_server.requests()[11].field("Nick"), "Iso taka \xC3\xA9") << "one value at the server";
}

// Logging in first makes the common fields available, so their absence from the body is the
// builder's doing and not for want of a session.
TEST_F(GameNetworkTest, TheLoginFlowBuildersSendNoCommonFieldsEvenWhenSignedIn)
{
    logIn();
    m_servers->setAccountServer(m_server.baseURL(), "");
    TestScreen* screen = new TestScreen();
    user()->LoadForceUpdateVersion(11, 6, screen, screen);
    ASSERT_TRUE(waitFor([&] { return screen->replies.size() == 1; }));
    const RecordedRequest received = m_server.requests()[0];
    EXPECT_EQ(received.path, "/qx_r_version");
    EXPECT_EQ(received.body, kAccount + "&Pt=6&ServerID=11&GroupID=2&Cmd=2");
    // The login flow marks this request with type 10000, unlike the -1 of the builders above, so a
    // receiver can tell its reply apart.
    EXPECT_EQ(screen->replies[0].type, 10000);
    EXPECT_EQ(screen->replies[0].cmd, 2);
    EXPECT_EQ(screen->replies[0].body, served("version.xml"));
    screen->release();
}

TEST_F(GameNetworkTest, TheVersionCheckPrefersTheConfiguredVersionURL)
{
    m_server.addRoute({"/custom/version", 2, "ok.xml"});
    // The account server points at a port other than the fake server's, so a reply can only come
    // through the configured version URL.
    m_servers->setAccountServer("http://127.0.0.1:1", m_server.baseURL() + "/custom/version");
    TestScreen* screen = new TestScreen();
    user()->LoadForceUpdateVersion(9, 4, screen, screen);
    ASSERT_TRUE(waitFor([&] { return screen->replies.size() == 1; }));
    EXPECT_EQ(m_server.requests()[0].path, "/custom/version");
    EXPECT_EQ(screen->replies[0].body, networkFixture("ok.xml"));
    screen->release();
}

// There is no logIn() here, so the builders have no session fields to add. The two requests are
// read by index, which relies on them arriving in the order they were built.
TEST_F(GameNetworkTest, BeforeTheAreaLoginReadsCarryOnlyTheirOwnFields)
{
    TestScreen* screen = new TestScreen();
    user()->LoadChapterList(screen, screen);
    user()->LoadNinjaList(screen, screen);
    ASSERT_TRUE(waitFor([&] { return screen->replies.size() == 2; }));
    EXPECT_EQ(m_server.requests()[0].body, "Cmd=7000");
    EXPECT_EQ(m_server.requests()[1].body, "Cmd=1200");
    ASSERT_TRUE(settle());
    screen->release();
}

TEST_F(GameNetworkTest, TheLoginRequestsGoOnceDeliveredAndAFailedOneWithTheNext)
{
    m_servers->setAccountServer(m_server.baseURL(), "");
    TestScreen* first = new TestScreen();
    user()->LoginArea(9, 4, first, first);
    user()->LoadForceUpdateVersion(9, 4, first, first);
    ASSERT_TRUE(waitFor([&] { return first->replies.size() == 2; }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(first->retainCount(), 1u) << "neither holds the screen once delivered";

    // A failed one holds its screen while it waits for a retry, until the next one is built.
    m_servers->setAccountServer("http://127.0.0.1:1", "");
    TestScreen* second = new TestScreen();
    user()->LoadForceUpdateVersion(9, 4, second, second);
    ASSERT_TRUE(settle());
    EXPECT_EQ(second->retainCount(), 2u);
    // Building the new request drops the failed one at once, before any transfer ends, which takes
    // the second screen from 2 references to 1.
    user()->LoadForceUpdateVersion(9, 4, first, first);
    EXPECT_EQ(second->retainCount(), 1u) << "replaced by the next one";
    // The replacement goes to the same unreachable server, so its transfer is left to end before
    // the test gives up its screens.
    ASSERT_TRUE(settle());
    first->release();
    second->release();
}

TEST_F(GameNetworkTest, LoadActivityInfoRunsTheDownloadedScriptBeforeTheBundlesOwn)
{
    TempDir writable;
    TempDir bundle;
    // The purge comes before the new writable root is set, so the lookups below do not start from
    // what an earlier test left behind.
    gx::GXFileUtils::purgeFileUtils();
    gx::GXFileUtilsIOS::setWritableRoot(writable.path());
    ASSERT_EQ(mkdir(bundle.file("script").c_str(), 0755), 0);
    // The temporary stream is closed at the end of the statement, so the script is complete on
    // disk before Lua reads it.
    std::ofstream(bundle.file("script/reloadActivityData.lua")) << "activitySource = 'bundle'\n";
    gx::GXFileUtils::sharedFileUtils()->setSearchPaths({bundle.path()});
    lua_State* L = gx::GXLuaEngine::defaultEngine()->getLuaStack()->getLuaState();
    // Reads the global that each script sets to its own name. The pop balances the getglobal, and
    // an unset global gives an empty string.
    const auto source = [L] {
        lua_getglobal(L, "activitySource");
        const std::string text = lua_isstring(L, -1) ? lua_tostring(L, -1) : "";
        lua_pop(L, 1);
        return text;
    };

    user()->LoadActivityInfo();
    EXPECT_EQ(source(), "bundle");

    // mkdir creates one level at a time, so the parent directory comes first.
    ASSERT_EQ(mkdir(writable.file("velmora").c_str(), 0755), 0);
    ASSERT_EQ(mkdir(writable.file("velmora/script").c_str(), 0755), 0);
    std::ofstream(writable.file("velmora/script/reloadActivityData.lua")) << "activitySource = 'download'\n";
    // The bundle's script still exists and nothing is purged in between, so the downloaded copy
    // has to be looked for on every call; a remembered location would give "bundle" again.
    user()->LoadActivityInfo();
    EXPECT_EQ(source(), "download");

    // Both TempDir objects end with this test, so the shared file utilities must stop referring to
    // them.
    gx::GXFileUtils::purgeFileUtils();
    gx::GXFileUtilsIOS::setWritableRoot("");
}

}  // namespace
}  // namespace gxtest
