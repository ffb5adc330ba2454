#include "tests/Classes/network/GameNetworkFixture.h"

#include "Classes/network/CNetUser.h"
#include "Classes/network/CQXTrack.h"
#include "Classes/network/CServerLogin.h"
#include "extensions/network/GXHttpClient.h"
#include "extensions/network/GXHttpTransport.h"
#include "extensions/network/GXTransportPolicy.h"

#include <cstdlib>
#include <functional>

namespace gxtest {
namespace {

using gx::extension::GXHttpClient;

// The fake server under a name that is not this machine's, resolved to
// 127.0.0.1 through the transport's resolve option.
class CQXRequestTransportTest : public GameNetworkTest {
protected:
    void SetUp() override
    {
        GameNetworkTest::SetUp();
        const std::string port = std::to_string(m_server.port());
        setenv(gx::extension::kResolveVariable, ("game.velmora.test:" + port + ":127.0.0.1").c_str(), 1);
        unsetenv(gx::extension::kAllowPlainHttpVariable);
        // The client reads the resolve option when it is made.
        GXHttpClient::destroyInstance();
        // The first getInstance after destroyInstance makes the new client, so the resolve
        // variable has to be set above this line.
        GXHttpClient::getInstance()->setTimeoutForConnect(2);
        m_named = "http://game.velmora.test:" + port;
        logIn();
    }
    void TearDown() override
    {
        // Environment variables belong to the whole process; left set, they would change the
        // outcome of later tests.
        unsetenv(gx::extension::kResolveVariable);
        unsetenv(gx::extension::kAllowPlainHttpVariable);
        GameNetworkTest::TearDown();
    }
    // Sends the main-page read, which carries the session, to the base URL;
    // answers what the log said while it was sent.
    std::string sendMainPage(const std::string& base, TestScreen* screen)
    {
        Singleton<CNetUser>::s_instance->SetDomain(base.c_str());
        // The capture spans the sending call alone. Whatever is printed while the test later waits
        // for the reply is not in the returned text.
        testing::internal::CaptureStdout();
        Singleton<CNetUser>::s_instance->LoadUserInfoData(screen, screen);
        return testing::internal::GetCapturedStdout();
    }

    std::string m_named;
};

// The counterpart of the refusals below: a loopback URL prints nothing, delivers the session field
// and brings back the served page.
TEST_F(CQXRequestTransportTest, TheSessionGoesToThisMachine)
{
    TestScreen* screen = new TestScreen();
    EXPECT_EQ(sendMainPage(m_server.baseURL(), screen), "");
    ASSERT_TRUE(waitFor([&] { return !screen->replies.empty(); }));
    EXPECT_EQ(screen->replies[0].body, served("mainpage.xml"));
    EXPECT_EQ(m_server.requests().at(0).field("Session"), "s-3f9a");
    ASSERT_TRUE(settle());
    screen->release();
}

// A refusal is printed at once but reported to the screen afterwards, so callers see the same
// order of events as with a real transfer. The state is "received" with an empty body, not
// "failed".
TEST_F(CQXRequestTransportTest, TheSessionIsNotSentOverPlainHttpElsewhere)
{
    TestScreen* screen = new TestScreen();
    const std::string log = sendMainPage(m_named, screen);
    EXPECT_EQ(log, "GX: not sending the session to game.velmora.test: only https or this machine may receive it\n");
    EXPECT_TRUE(screen->replies.empty()) << "told later, as a transfer would be";
    ASSERT_TRUE(waitFor([&] { return !screen->replies.empty(); }));
    ASSERT_EQ(screen->replies.size(), 1u);
    EXPECT_EQ(screen->replies[0].state, CQXRequest::kStateReceived);
    EXPECT_EQ(screen->replies[0].body, "") << "an empty reply, which reads as unreadable";
    ASSERT_TRUE(settle());
    EXPECT_EQ(m_server.requestCount(), 0u);
    screen->release();
}

// Both the account server and the user's domain point to the foreign name, so neither call has a
// loopback address to fall back on. The request count is read once after the loop and covers both
// cases.
TEST_F(CQXRequestTransportTest, TheVersionListAndTheAreaLoginStayOffPlainHttpElsewhere)
{
    m_servers->setAccountServer(m_named, "");
    Singleton<CNetUser>::s_instance->SetDomain((m_named + "/area?session=s-3f9a").c_str());
    const struct {
        const char* what;
        std::function<void(TestScreen*)> send;
    } cases[] = {
        {"version list", [](TestScreen* screen) { Singleton<CNetUser>::s_instance->LoadForceUpdateVersion(9, 4, screen, screen); }},
        {"area login", [](TestScreen* screen) { Singleton<CNetUser>::s_instance->LoginArea(9, 4, screen, screen); }},
    };
    for (const auto& c : cases) {
        TestScreen* screen = new TestScreen();
        testing::internal::CaptureStdout();
        c.send(screen);
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_EQ(log, "GX: not sending the session to game.velmora.test: only https or this machine may receive it\n")
            << c.what;
        ASSERT_TRUE(waitFor([&] { return !screen->replies.empty(); })) << c.what;
        ASSERT_EQ(screen->replies.size(), 1u) << c.what;
        EXPECT_EQ(screen->replies[0].body, "") << c.what;
        screen->release();
    }
    ASSERT_TRUE(settle());
    EXPECT_EQ(m_server.requestCount(), 0u);
}

// No screen is passed here, so the end of the request is seen through its destruction instead of a
// reply. The recorder is made before the call in order not to miss it.
TEST_F(CQXRequestTransportTest, TheLoginLogStaysOffPlainHttpElsewhereAndGoesOnceRefused)
{
    m_servers->setAccountServer(m_named, "");
    DestroyedRequests destroyed;
    testing::internal::CaptureStdout();
    Singleton<CServerLogin>::s_instance->AddLoginLog();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "GX: not sending the session to game.velmora.test: only https or this machine may receive it\n");
    ASSERT_TRUE(waitFor([&] { return destroyed.destroyed.size() == 1; })) << "nobody waits for it: it goes";
    ASSERT_TRUE(settle());
    EXPECT_EQ(m_server.requestCount(), 0u);
}

// The request is built by hand and without AutoRelease, so the test owns it and may delete it
// between the refusal and the delayed reply. Settling and running one more frame gives a leftover
// notification the chance to show itself.
TEST_F(CQXRequestTransportTest, ARefusedRequestDestroyedBeforeItIsToldTellsNobody)
{
    TestScreen* screen = new TestScreen();
    CQXRequest* request = new CQXRequest();
    request->AddData("Session", "s-3f9a");
    request->SetDelegate(screen, screen);
    request->SetURL(m_named + "/qx_r_mainpage");
    testing::internal::CaptureStdout();
    request->Start();
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(request->WasRefused());
    delete request;
    ASSERT_TRUE(settle());
    m_frames.frame();
    EXPECT_TRUE(screen->replies.empty());
    screen->release();
}

// Also proves that the name mapping works: one request arrives under the foreign name, so the zero
// counts in the refusal tests are not the result of a failed lookup. The client already exists
// when the variable is set, so the setting must take effect without making a new one.
TEST_F(CQXRequestTransportTest, ADevelopmentServerIsLetThroughByTheSetting)
{
    setenv(gx::extension::kAllowPlainHttpVariable, "1", 1);
    TestScreen* screen = new TestScreen();
    const std::string log = sendMainPage(m_named, screen);
    EXPECT_EQ(log.find("game.velmora.test"), std::string::npos) << log;
    ASSERT_TRUE(waitFor([&] { return !screen->replies.empty(); }));
    EXPECT_EQ(screen->replies[0].body, served("mainpage.xml"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(m_server.requestCount(), 1u);
    screen->release();
}

// Without a Session field the refusal is the same, but its text says "the request" instead of "the
// session". Two senders are tried: a request made by hand and the activity report.
TEST_F(CQXRequestTransportTest, RequestsWithoutTheSessionStayOffPlainHttpElsewhereToo)
{
    TestScreen* screen = new TestScreen();
    CQXRequest* request = new CQXRequest();
    request->AddCMD(1301);
    // After this the test does not delete the request itself, unlike the requests it makes without
    // AutoRelease.
    request->AutoRelease();
    request->SetDelegate(screen, screen);
    request->SetURL(m_named + "/qx_r_mainpage");
    testing::internal::CaptureStdout();
    request->Start();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "GX: not sending the request to game.velmora.test: only https or this machine may receive it\n");
    ASSERT_TRUE(waitFor([&] { return !screen->replies.empty(); }));
    EXPECT_EQ(screen->replies[0].body, "") << "an empty reply, which reads as unreadable";

    DestroyedRequests destroyed;
    CQXTrack track;
    track.SetTrackServer(m_named.c_str());
    testing::internal::CaptureStdout();
    track.ActiveReport();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "GX: not sending the request to game.velmora.test: only https or this machine may receive it\n")
        << "the activity report";
    ASSERT_TRUE(waitFor([&] { return destroyed.destroyed.size() == 1; })) << "nobody waits for the report";
    ASSERT_TRUE(settle());
    EXPECT_EQ(m_server.requestCount(), 0u);
    screen->release();
}

// A 307 asks the client to repeat the same method and body at the new address. That address leads
// back to this fake server, so following it would raise the count to 2. Unlike a refused request,
// which ends as received with an empty reply, this one ends as failed and the screen gets no
// reply.
TEST_F(CQXRequestTransportTest, AGameRequestAnsweredWithARedirectIsNotSentOn)
{
    m_server.addRoute({"/moved", gxtest::FakeRoute::kAnyCmd, "", 307, 0, gxtest::FakeRoute::Fault::None,
                       m_named + "/qx_r_mainpage"});
    TestScreen* screen = new TestScreen();
    CQXRequest* request = new CQXRequest();
    request->AddCMD(1301);
    request->SetDelegate(screen, screen);
    request->SetURL(m_server.baseURL() + "/moved");
    request->Start();
    // There is no reply to wait for, so the test waits for the traffic to end. The request must
    // still exist for its state to be read, hence the explicit delete below.
    ASSERT_TRUE(settle());
    EXPECT_EQ(request->GetState(), CQXRequest::kStateFailed) << "a failed transfer, for the time-out dialog";
    EXPECT_TRUE(screen->replies.empty());
    EXPECT_EQ(m_server.requestCount(), 1u);
    delete request;
    screen->release();
}

TEST(GXTransportPolicyCases, OnlyHttpsOrThisMachineUnlessPlainHttpIsAllowed)
{
    struct Case {
        const char* url;
        bool secureOrLoopback;
        bool allowedWithTheSetting;
    };
    const Case cases[] = {
        {"https://game.example/qx_w_login2", true, true},
        {"HTTPS://Game.Example", true, true},
        {"http://127.0.0.1:8080/x", true, true},
        {"http://localhost/x", true, true},
        {"http://[::1]:80/x", true, true},
        {"http://game.example/x", false, true},
        {"http://127.0.0.1.example/x", false, true},
        {"http://user@game.example/x", false, true},
        {"ftp://127.0.0.1/x", false, false},
        {"https:///x", false, false},
        {"/qx_r_version", false, false},
    };
    // There is no fixture here to clear the variable, so the test does it before the first pass
    // and again at the end.
    unsetenv(gx::extension::kAllowPlainHttpVariable);
    for (const Case& c : cases) {
        EXPECT_EQ(gx::extension::GXTransportPolicy::isSecureOrLoopback(c.url), c.secureOrLoopback) << c.url;
        // The policy may print a refusal; the text is captured and dropped, since only the answer
        // counts here.
        testing::internal::CaptureStdout();
        EXPECT_EQ(gx::extension::GXTransportPolicy::mayCarrySecrets(c.url, "it"), c.secureOrLoopback) << c.url;
        testing::internal::GetCapturedStdout();
    }
    setenv(gx::extension::kAllowPlainHttpVariable, "1", 1);
    for (const Case& c : cases) {
        testing::internal::CaptureStdout();
        EXPECT_EQ(gx::extension::GXTransportPolicy::mayCarrySecrets(c.url, "it"), c.allowedWithTheSetting) << c.url;
        testing::internal::GetCapturedStdout();
    }
    unsetenv(gx::extension::kAllowPlainHttpVariable);
}

}  // namespace
}  // namespace gxtest
