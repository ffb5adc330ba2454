/*
 * Makes transfers fail in several ways and follows each failed request through the event queue and
 * the hub's time-out dialog to its retry. A failed request queues a time-out event,
 * CMainMenu::update() moves it into the dialog, and onBtnReTry() sends it again to the same URL. A
 * route therefore has to be healed in place, at its old address, between failure and retry. Other
 * tests cover replies that arrive intact but cannot be parsed, and what a transfer may write to
 * the log.
 */
#include "tests/Classes/network/GameNetworkFixture.h"

#include "Classes/gameevent/CRoundEventMgr.h"
#include "Classes/gameevent/CRoundMsg.h"
#include "Classes/network/QXReply.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/dlg/CTimeOutDlg.h"
#include "extensions/network/GXHttpClient.h"
#include "tests/support/Loopback.h"

#include <memory>

namespace gxtest {
namespace {

// The queue between failed requests and the hub; TopMsg() gives null once it is empty.
CRoundEventMgr* events()
{
    return Singleton<CRoundEventMgr>::s_instance;
}

// A place a request can be sent to that fails until it is healed.
class FaultyRoute {
public:
    // Virtual because the routes are destroyed through a unique_ptr to this base.
    virtual ~FaultyRoute() = default;
    virtual std::string url() = 0;
    // Must leave url() unchanged, since the retry goes to the address the request was given at
    // first.
    virtual void heal() = 0;
    // Requests the healthy route has received.
    virtual size_t received() = 0;
};

// A route of the main fake server, failing by its options until replaced.
class ServerRoute : public FaultyRoute {
public:
    // Registers m_route and not the parameter, which has been moved from by the time the body
    // runs.
    ServerRoute(FakeGameServer& server, FakeRoute failing) : m_server(server), m_route(std::move(failing))
    {
        m_server.addRoute(m_route);
    }
    std::string url() override { return m_server.baseURL() + m_route.path; }
    // Adding a route with the same path and Cmd replaces the failing one. Status, delay and fault
    // are left out, so they fall back to their defaults.
    void heal() override { m_server.addRoute({m_route.path, m_route.cmd, "mainpage.xml"}); }
    // Counts the failed attempts as well, so a caller has to compare two readings.
    size_t received() override { return m_server.requestCount(); }

private:
    FakeGameServer& m_server;
    FakeRoute m_route;
};

// A loopback port that refuses, or never answers, until a server listens there.
class PortRoute : public FaultyRoute {
public:
    // Both kinds end with a fixed port number: a silent one is held by a listener with a full
    // backlog, so connecting runs into the time-out, and a closed one refuses at once.
    explicit PortRoute(bool silent)
    {
        if (silent) {
            m_silent = std::make_unique<FullBacklogListener>();
            m_port = m_silent->port();
        } else {
            m_port = closedLoopbackPort();
        }
    }
    std::string url() override { return "http://127.0.0.1:" + std::to_string(m_port) + "/qx_r_mainpage"; }
    void heal() override
    {
        // The silent listener has to give up the port before the server can bind to it; for a
        // refusing route there is no listener and this does nothing.
        m_silent.reset();
        m_healed = std::make_unique<FakeGameServer>(networkFixtures());
        EXPECT_TRUE(m_healed->start(m_port)) << "port " << m_port;
    }
    // No server exists until heal(), so nothing can have been received before it.
    size_t received() override { return m_healed ? m_healed->requestCount() : 0; }

private:
    std::unique_ptr<FullBacklogListener> m_silent;
    std::unique_ptr<FakeGameServer> m_healed;
    // Chosen once in the constructor and kept, so that the URL stays valid across heal().
    int m_port = 0;
};

// Adds a hub to the network fixture, so that time-out events have a real consumer, and cuts the
// client's time limits short.
class RequestFaultTest : public GameNetworkTest {
protected:
    void SetUp() override
    {
        GameNetworkTest::SetUp();
        // Limits of 1 keep the time-out cases quick; the delay of 3000 in the slow case is there
        // to outlast the read limit.
        gx::extension::GXHttpClient::getInstance()->setTimeoutForConnect(1);
        gx::extension::GXHttpClient::getInstance()->setTimeoutForRead(1);
        m_hub = new CMainMenu();
        m_hub->init();
    }
    // Runs in the reverse order of SetUp: the hub goes first, while the fixture it was built on is
    // still up.
    void TearDown() override
    {
        m_hub->cleanup();  // its per-frame update holds it
        m_hub->release();
        GameNetworkTest::TearDown();
    }

    // Holds the one reference from new, which TearDown releases.
    CMainMenu* m_hub = nullptr;
};

TEST_F(RequestFaultTest, FailedTransfersWaitForTheRetryWhichSucceedsOnceTheRouteIsHealthy)
{
    using Fault = FakeRoute::Fault;
    // Holds a factory and not a finished route, because the ServerRoute cases share one path and
    // Cmd: if all were built up front, each would replace the one before it.
    struct Case {
        const char* name;
        std::function<std::unique_ptr<FaultyRoute>()> make;
    };
    const Case cases[] = {
        {"connect time-out", [] { return std::make_unique<PortRoute>(true); }},
        {"status 500",
         [this] { return std::make_unique<ServerRoute>(m_server, FakeRoute{"/qx_r_mainpage", 1301, "error500.xml", 500}); }},
        {"body shorter than its length",
         [this] {
             // The status is 200, so only the missing part of the body can tell the client that
             // this transfer failed.
             return std::make_unique<ServerRoute>(m_server,
                                                  FakeRoute{"/qx_r_mainpage", 1301, "mainpage.xml", 200, 0, Fault::ShortBody});
         }},
        {"slower than the limit",
         [this] { return std::make_unique<ServerRoute>(m_server, FakeRoute{"/qx_r_mainpage", 1301, "mainpage.xml", 200, 3000}); }},
        {"connection refused", [] { return std::make_unique<PortRoute>(false); }},
    };
    for (const Case& c : cases) {
        m_server.clearRequests();
        std::unique_ptr<FaultyRoute> route = c.make();
        // Notes which requests are destroyed, so the test can ask about a pointer without reading
        // through it.
        DestroyedRequests destroyed;
        TestScreen* screen = new TestScreen();
        CQXRequest* request = startAutoReleased(1301, screen, screen, route->url());
        ASSERT_TRUE(waitFor([&] { return request->GetState() == CQXRequest::kStateFailed; })) << c.name;
        EXPECT_TRUE(screen->replies.empty()) << c.name;

        // The hub takes the one event: its dialog at z 8 with the request.
        m_hub->update(0);
        // The single update has emptied the queue, so the failure queued one event and no more.
        EXPECT_EQ(events()->TopMsg(), nullptr) << c.name << ": one time-out event";
        CTimeOutDlg* dialog = m_hub->GetTimeOutDlg();
        EXPECT_EQ(dialog->getParent(), m_hub) << c.name;
        EXPECT_EQ(dialog->getZOrder(), 8) << c.name;
        ASSERT_EQ(dialog->GetRequests(), std::vector<CQXRequest*>{request}) << c.name;

        route->heal();
        // Read after healing, since a PortRoute has no server to count before that, and a
        // ServerRoute has already counted the failed attempt.
        const size_t before = route->received();
        dialog->onBtnReTry(nullptr, 0);
        // An auto-release request deletes itself after delivering its reply, so its destruction
        // marks the end of the retry. The pointer must not be dereferenced from here on.
        ASSERT_TRUE(waitFor([&] { return destroyed.contains(request); })) << c.name;
        EXPECT_EQ(dialog->getParent(), nullptr) << c.name;
        ASSERT_EQ(screen->replies.size(), 1u) << c.name;
        EXPECT_EQ(screen->replies[0].body, networkFixture("mainpage.xml")) << c.name;
        EXPECT_EQ(route->received() - before, 1u) << c.name << ": the retry is sent once";
        EXPECT_EQ(events()->TopMsg(), nullptr) << c.name;
        screen->release();
        route.reset();
    }
}

// Only the transfer decides between received and failed. A body that is cut off or malformed still
// reaches the receiver, and no retry is offered for it.
TEST_F(RequestFaultTest, SlowOrUnreadableRepliesArriveAsTheyAreForTheReceiverToJudge)
{
    struct Case {
        const char* path;
        const char* file;
        // Whether QXReply::ParseRoot() finds a root in the body; delivery is expected either way.
        bool parses;
    };
    const Case cases[] = {
        {"/fault/lag", "mainpage.xml", true},
        {"/fault/truncated", "truncated.xml", false},
        {"/fault/malformed", "malformed.xml", false},
        {"/fault/code", "code101.xml", true},
    };
    for (const Case& c : cases) {
        TestScreen* screen = new TestScreen();
        startAutoReleased(1301, screen, screen, m_server.baseURL() + c.path);
        ASSERT_TRUE(waitFor([&] { return screen->replies.size() == 1; })) << c.path;
        EXPECT_EQ(screen->replies[0].state, CQXRequest::kStateReceived) << c.path;
        EXPECT_EQ(screen->replies[0].body, networkFixture(c.file)) << c.path;
        EXPECT_EQ(events()->TopMsg(), nullptr) << c.path;

        // The document owns the nodes, so it has to outlive the root handle taken from it.
        pugi::xml_document document;
        pugi::xml_node root = QXReply::ParseRoot(document, screen->replies[0].body);
        EXPECT_EQ(static_cast<bool>(root), c.parses) << c.path;
        // The reply with code 101 is among these: an error code inside well-formed XML is for the
        // receiver to read and is no transfer failure.
        if (c.parses) {
            ASSERT_STREQ(root.name(), "VELMORA") << c.path;
            EXPECT_NE(gx::GXXmlReader::Attribute(root, "code"), nullptr) << c.path;
        }
        screen->release();
    }
}

TEST_F(RequestFaultTest, TwoFailuresInARowShareOneDialogWhichResendsBothInOrder)
{
    TestScreen* screen = new TestScreen();
    m_server.addRoute({"/qx_r_mainpage", 1301, "error500.xml", 500});
    m_server.addRoute({"/qx_r_ninjalist", 1200, "error500.xml", 500});
    CQXRequest* first = new CQXRequest();
    CQXRequest* second = new CQXRequest();
    first->AddCMD(1301);
    second->AddCMD(1200);
    first->SetURL(m_server.baseURL() + "/qx_r_mainpage");
    second->SetURL(m_server.baseURL() + "/qx_r_ninjalist");
    // Starting them in this order fixes the order of the failures, of the dialog's list and of the
    // resends.
    for (CQXRequest* request : {first, second}) {
        request->AutoRelease();
        request->SetDelegate(screen, screen);
        request->Start();
    }
    ASSERT_TRUE(waitFor([&] { return second->GetState() == CQXRequest::kStateFailed; }));
    const unsigned int children = m_hub->getChildrenCount();
    // Two updates, to give the hub a turn for each of the two queued events; the second must reuse
    // the dialog that the first put up.
    m_hub->update(0);
    m_hub->update(0);
    CTimeOutDlg* dialog = m_hub->GetTimeOutDlg();
    EXPECT_EQ(m_hub->getChildrenCount(), children + 1) << "one dialog";
    EXPECT_EQ(dialog->GetRequests(), (std::vector<CQXRequest*>{first, second}));

    m_server.addRoute({"/qx_r_mainpage", 1301, "mainpage.xml"});
    m_server.addRoute({"/qx_r_ninjalist", 1200, "ninjalist.xml"});
    // Forgets the failed attempts, so that the record below holds the resends alone.
    m_server.clearRequests();
    // Shown beforehand so that the test can see the retry close it.
    m_hub->ShowLoadingDlg();
    dialog->onBtnReTry(nullptr, 0);
    EXPECT_FALSE(m_hub->IsLoadingShown()) << "the retry closes the busy overlay";
    ASSERT_TRUE(waitFor([&] { return screen->replies.size() == 2; }));
    const std::vector<RecordedRequest> resent = m_server.requests();
    ASSERT_EQ(resent.size(), 2u);
    EXPECT_EQ(resent[0].path, "/qx_r_mainpage");
    EXPECT_EQ(resent[1].path, "/qx_r_ninjalist");
    screen->release();
}

TEST_F(RequestFaultTest, LogLinesNameTheTransferButNeverItsBodySessionOrCredentials)
{
    logIn();
    TestScreen* screen = new TestScreen();
    const std::string base = m_server.baseURL();
    const std::string withSecrets = "http://agent:pa55word@" + base.substr(7) + "/qx_r_mainpage?Session=q-secret#f";
    testing::internal::CaptureStdout();
    CQXRequest* failing = nullptr;
    for (const std::string& url : {withSecrets, base + "/fault/500"}) {
        CQXRequest* request = new CQXRequest();
        request->AutoRelease();
        // Called while logged in, so the body holds session fields that the log must not repeat.
        request->FillNormalData();
        request->AddCMD(1301);
        request->SetDelegate(screen, screen);
        request->SetURL(url);
        request->Start();
        // Ends up as the request to /fault/500. The earlier one has deleted itself after its
        // reply, so its pointer must not be kept.
        failing = request;
        ASSERT_TRUE(settle());
    }
    const std::string log = testing::internal::GetCapturedStdout();
    // One line per transfer.
    EXPECT_EQ(log, "GX: POST completed, url:http://" + base.substr(7) + "/qx_r_mainpage, Response code: 200\n"
                   "GX: POST completed, url:" + base + "/fault/500, Response code: 500, response failed, "
                   "error buffer: HTTP status 500\n");
    // Checks field names as well as values, so that not even part of the body can slip through.
    for (const char* secret : {"pa55word", "agent", "q-secret", "s-3f9a", "Isotaka", "Session", "Cmd"})
        EXPECT_EQ(log.find(secret), std::string::npos) << secret << " in\n" << log;
    ASSERT_EQ(screen->replies.size(), 1u);
    auto* timeOut = dynamic_cast<CTimeOutMsg*>(events()->TopMsg());
    ASSERT_NE(timeOut, nullptr);
    EXPECT_EQ(timeOut->GetRequest(), failing);
    events()->Pop();
    // A failed auto-release request waits for a retry; none comes here, so the test deletes it,
    // which also ends its hold on the screen.
    delete failing;
    screen->release();
}

}  // namespace
}  // namespace gxtest
