/*
 * Checks where the client agrees to send a request, both directly and after a redirect. The
 * fixture class gives the fake server a second name that counts as another machine, so one server
 * records what was sent and what should have stayed unsent. Settings travel through environment
 * variables: those read when the client is made need remakeClient afterwards, while the one
 * allowing plain http is set on a living client. Most tests send through sendLogged and compare
 * the log, the delivery and the server's requests.
 */
#include "tests/extensions/network/HttpClientFixture.h"

#include "extensions/network/GXHttpTransport.h"
#include "extensions/network/GXTransportPolicy.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestCertificates.h"

#include <strings.h>

#include <cstdlib>

using namespace gx::extension;

namespace gxtest {
namespace {

// Compared with the whole captured output, newline included, so a further log line would fail the
// test too.
const char* const kRefusedElsewhere =
    "GX: not sending the request to elsewhere.velmora.test: only https or this machine may receive it\n";
const char* const kRedirectRefusedElsewhere =
    "GX: not sending the redirected request to elsewhere.velmora.test: only https or this machine may receive it\n";

// The fake server also under a name that is not this machine's, resolved
// to its 127.0.0.1 through the transport's resolve option: a request the
// rule lets through would reach it.
class TransportRuleTest : public HttpClientTest {
protected:
    void SetUp() override
    {
        HttpClientTest::SetUp();
        const std::string port = std::to_string(m_server.port());
        setenv(kResolveVariable, ("elsewhere.velmora.test:" + port + ":127.0.0.1").c_str(), 1);
        unsetenv(kAllowPlainHttpVariable);
        remakeClient();
        m_elsewhere = "http://elsewhere.velmora.test:" + port;
        m_server.addRoute({"/away", FakeRoute::kAnyCmd, "", 307, 0, FakeRoute::Fault::None,
                           m_elsewhere + "/qx_r_mainpage"});
    }
    void TearDown() override
    {
        // Environment variables outlive the test, so the ones set by this class and its tests are
        // cleared for whatever runs next.
        unsetenv(kResolveVariable);
        unsetenv(kAllowPlainHttpVariable);
        unsetenv(kCAFileVariable);
        HttpClientTest::TearDown();
    }
    // The client reads the resolve and certificate settings when it is made.
    void remakeClient()
    {
        GXHttpClient::destroyInstance();
        m_client = GXHttpClient::getInstance();
        // A new client starts with the long default time-outs, so the fixture's short ones are set
        // again.
        m_client->setTimeoutForConnect(2);
        m_client->setTimeoutForRead(5);
    }
    // Sends and waits for its delivery; answers what the log said meanwhile.
    std::string sendLogged(GXHttpRequest* request)
    {
        testing::internal::CaptureStdout();
        // Waits for one delivery more than there are now: with three recorded, it waits for the
        // fourth. This lets a test call it repeatedly without counting.
        const bool delivered = sendAndWait(request, m_recorder->deliveries.size() + 1);
        // The capture ends before the check below, so that a failure message is printed and not
        // taken into the log.
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_TRUE(delivered);
        return log;
    }
    size_t requestsTo(const std::string& path) const
    {
        size_t count = 0;
        for (const RecordedRequest& request : m_server.requests())
            count += request.path == path ? 1 : 0;
        return count;
    }

    std::string m_elsewhere;
};

// Ignores case, as HTTP header names do, so a check that a header is absent cannot pass merely
// because it was spelled differently.
bool hasHeader(const RecordedRequest& request, const char* name)
{
    for (const auto& header : request.headers) {
        if (strcasecmp(header.first.c_str(), name) == 0)
            return true;
    }
    return false;
}

TEST_F(TransportRuleTest, EveryKindOfRequestToPlainHttpElsewhereIsRefusedUnsent)
{
    for (GXHttpRequest::HttpRequestType type :
         {GXHttpRequest::kHttpGet, GXHttpRequest::kHttpPost, GXHttpRequest::kHttpPut, GXHttpRequest::kHttpDelete}) {
        const std::string log = sendLogged(newRequest(type, m_elsewhere + "/qx_r_mainpage?session=s-3f9a", "Cmd=1"));
        EXPECT_EQ(log, kRefusedElsewhere) << "type " << type << ": the host only, never the query";
        const Delivery& delivery = m_recorder->deliveries.back();
        EXPECT_FALSE(delivery.succeeded) << type;
        // `refused` tells a request stopped by the rule from a transfer that failed; the code is
        // -1 since no server answered.
        EXPECT_TRUE(delivery.refused) << type;
        EXPECT_EQ(delivery.code, -1) << type;
        EXPECT_EQ(delivery.body, "") << type;
        EXPECT_EQ(delivery.error, "refused: only https or this machine may receive it") << type;
    }
    EXPECT_EQ(m_server.requestCount(), 0u);
}

TEST_F(TransportRuleTest, ARedirectFromThisMachineToPlainHttpElsewhereIsNotFollowed)
{
    // Leads to /away by the name localhost, which is still this machine. Only the second redirect,
    // from /away, points elsewhere.
    m_server.addRoute({"/hop", FakeRoute::kAnyCmd, "", 302, 0, FakeRoute::Fault::None,
                       "http://localhost:" + std::to_string(m_server.port()) + "/away"});
    struct Case {
        const char* what;
        GXHttpRequest::HttpRequestType type;
        const char* path;
        size_t asked;  // of the fake server
    };
    // `asked` counts the requests allowed before the refusal: /away alone makes 1, while /hop
    // followed by /away makes 2.
    const Case cases[] = {
        {"a GET answered 307", GXHttpRequest::kHttpGet, "/away", 1},
        {"a DELETE answered 307", GXHttpRequest::kHttpDelete, "/away", 1},
        {"a GET sent on by this machine first", GXHttpRequest::kHttpGet, "/hop", 2},
    };
    for (const Case& c : cases) {
        // Starts each case from zero, so that `asked` is compared with this case's requests only.
        m_server.clearRequests();
        EXPECT_EQ(sendLogged(newRequest(c.type, c.path)), kRedirectRefusedElsewhere) << c.what;
        const Delivery& delivery = m_recorder->deliveries.back();
        EXPECT_FALSE(delivery.succeeded) << c.what;
        EXPECT_TRUE(delivery.refused) << c.what;
        EXPECT_EQ(delivery.body, "") << c.what;
        EXPECT_EQ(m_server.requestCount(), c.asked) << c.what;
        EXPECT_EQ(requestsTo("/qx_r_mainpage"), 0u) << c.what;
    }
}

TEST_F(TransportRuleTest, APostAnsweredWithARedirectIsNotSentOn)
{
    // The log stays empty because a redirect is not followed for a POST, so there is no second
    // request to refuse. The 307 is delivered as an ordinary failure.
    EXPECT_EQ(sendLogged(newRequest(GXHttpRequest::kHttpPost, "/away", "Cmd=1")), "");
    const Delivery& delivery = m_recorder->deliveries.back();
    EXPECT_FALSE(delivery.succeeded);
    EXPECT_FALSE(delivery.refused) << "a failed transfer: the receiver may ask again";
    EXPECT_EQ(delivery.code, 307);
    EXPECT_EQ(m_server.requestCount(), 1u);
}

TEST_F(TransportRuleTest, HttpsNeverRedirectsToPlainHttpEvenOnThisMachine)
{
    TempDir folder;
    const TestCertificates certificates(folder.path());
    ASSERT_TRUE(certificates.ok) << certificates.error;
    setenv(kCAFileVariable, certificates.caFile.c_str(), 1);
    // The client made in SetUp has not read the certificate setting, so it would not trust the
    // secure server.
    remakeClient();
    FakeGameServer secure(networkFixtures());
    ASSERT_TRUE(secure.startSecure(certificates.loopbackCertificate, certificates.loopbackKey));
    secure.addRoute({"/down", FakeRoute::kAnyCmd, "", 302, 0, FakeRoute::Fault::None,
                     m_server.baseURL() + "/qx_r_mainpage"});
    // {{base}} takes the address of the server that answers, so this redirect stays on https,
    // whereas /down leads to the fixture's plain server.
    secure.addRoute({"/across", FakeRoute::kAnyCmd, "", 302, 0, FakeRoute::Fault::None, "{{base}}/qx_r_mainpage"});
    // The order false, true matters, since the variable stays set once the second pass has run.
    // Allowing plain http must not lift this refusal.
    for (const bool allowed : {false, true}) {
        if (allowed)
            setenv(kAllowPlainHttpVariable, "1", 1);
        const std::string log = sendLogged(newRequest(GXHttpRequest::kHttpGet, secure.baseURL() + "/down"));
        EXPECT_NE(log.find("GX: not following a redirect from https to 127.0.0.1: it leaves https\n"),
                  std::string::npos)
            << log;
        EXPECT_TRUE(m_recorder->deliveries.back().refused) << "plain http allowed: " << allowed;
    }
    EXPECT_EQ(m_server.requestCount(), 0u);
    // Both refusal messages contain "not ", so its absence rules out either of them.
    EXPECT_EQ(sendLogged(newRequest(GXHttpRequest::kHttpGet, secure.baseURL() + "/across")).find("not "),
              std::string::npos);
    EXPECT_TRUE(m_recorder->deliveries.back().succeeded) << "https to https is followed";
    EXPECT_EQ(m_recorder->deliveries.back().body, networkFixture("mainpage.xml"));
}

TEST_F(TransportRuleTest, TheSettingLetsADevelopmentServerThroughDirectAndRedirected)
{
    // Set without remaking the client, so the test also shows that this setting works on a client
    // that already exists.
    setenv(kAllowPlainHttpVariable, "1", 1);
    for (const std::string& url : {m_elsewhere + "/qx_r_mainpage", m_server.baseURL() + "/away"}) {
        const std::string log = sendLogged(newRequest(GXHttpRequest::kHttpGet, url));
        EXPECT_EQ(log.find("not sending"), std::string::npos) << url << ": " << log;
        const Delivery& delivery = m_recorder->deliveries.back();
        EXPECT_TRUE(delivery.succeeded) << url << ": " << delivery.error;
        EXPECT_EQ(delivery.body, networkFixture("mainpage.xml")) << url;
    }
    // One request came directly and one through /away.
    EXPECT_EQ(requestsTo("/qx_r_mainpage"), 2u);
}

TEST_F(TransportRuleTest, TheCallersCredentialsStayWithTheFirstOrigin)
{
    setenv(kAllowPlainHttpVariable, "1", 1);
    const std::vector<std::string> lines = {"Authorization: Bearer t-71", "Cookie: k=v", "X-Kept: yes"};
    // /away leads to the other host name, which is another origin although the same server
    // answers; /fault/302 stays on the first origin.
    for (const char* path : {"/away", "/fault/302"}) {
        m_server.clearRequests();
        GXHttpRequest* request = newRequest(GXHttpRequest::kHttpGet, path);
        request->setHeaders(lines);
        sendLogged(request);
        ASSERT_TRUE(m_recorder->deliveries.back().succeeded) << path;
        const std::vector<RecordedRequest> seen = m_server.requests();
        // Both hops end at the same fake server, so seen[0] is the request as sent and seen[1] the
        // redirected one.
        ASSERT_EQ(seen.size(), 2u) << path;
        const bool sameOrigin = std::string(path) == "/fault/302";
        EXPECT_TRUE(hasHeader(seen[0], "Authorization") && hasHeader(seen[0], "Cookie")) << path;
        EXPECT_EQ(hasHeader(seen[1], "Authorization"), sameOrigin) << path;
        EXPECT_EQ(hasHeader(seen[1], "Cookie"), sameOrigin) << path;
        // An ordinary header goes along in both cases; only the credentials depend on the origin.
        EXPECT_TRUE(hasHeader(seen[1], "X-Kept")) << path;
    }
}

TEST_F(TransportRuleTest, AnEndlessChainOfRedirectsFails)
{
    // Redirects to itself, so only a limit on the number of redirects can end the chain. 1 request
    // and 20 redirects make the 21 expected below.
    m_server.addRoute({"/loop", FakeRoute::kAnyCmd, "", 302, 0, FakeRoute::Fault::None, "{{base}}/loop"});
    sendLogged(newRequest(GXHttpRequest::kHttpGet, "/loop"));
    EXPECT_FALSE(m_recorder->deliveries.back().succeeded);
    EXPECT_FALSE(m_recorder->deliveries.back().refused);
    EXPECT_EQ(m_server.requestCount(), 21u) << "the first request and twenty redirects";
}

TEST_F(TransportRuleTest, RedirectsShareTheOneTransferTimeOut)
{
    // Each hop well within the time-out, the three of them past it.
    m_server.addRoute({"/slow/1", FakeRoute::kAnyCmd, "", 302, 900, FakeRoute::Fault::None, "{{base}}/slow/2"});
    m_server.addRoute({"/slow/2", FakeRoute::kAnyCmd, "", 302, 900, FakeRoute::Fault::None, "{{base}}/slow/3"});
    m_server.addRoute({"/slow/3", FakeRoute::kAnyCmd, "mainpage.xml", 200, 900});
    // Three hops of 900 ms take 2.7 seconds, past the limit of 2. If the time-out began anew at
    // each hop, all three would fit and the page would arrive.
    m_client->setTimeoutForRead(2);
    sendLogged(newRequest(GXHttpRequest::kHttpGet, "/slow/1"));
    EXPECT_FALSE(m_recorder->deliveries.back().succeeded);
    EXPECT_EQ(m_recorder->deliveries.back().body, "");
}

}  // namespace
}  // namespace gxtest
