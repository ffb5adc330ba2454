/*
 * Drives the HTTP client end to end against a fake server on this machine and checks both ends of
 * each exchange. Requests built by newRequest go to the client through sendAll or sendAndWait, and
 * their responses reach the recorder only while the test runs frames. The tests then compare the
 * recorder's deliveries with the requests the server noted. Several of them wait for the server
 * first and run frames later, which keeps an answered request apart from a delivered one.
 */
#include "tests/extensions/network/HttpClientFixture.h"

#include "tests/support/Loopback.h"

#include <chrono>
#include <thread>

using namespace gx::extension;

namespace gxtest {
namespace {

// A target that notes the thread it is destroyed on.
class ThreadWitness : public gx::GXObject {
public:
    // The pointer leads to a variable of the test, because the object itself is gone when the test
    // looks; that variable must outlive the target.
    explicit ThreadWitness(std::thread::id* destroyedOn) : m_destroyedOn(destroyedOn) {}
    ~ThreadWitness() override { *m_destroyedOn = std::this_thread::get_id(); }
    void onResponse(gx::GXNode*, void*) {}

private:
    std::thread::id* m_destroyedOn;
};

// Names are compared exactly, case included, and the first match wins. A missing header gives the
// same empty string as a header with an empty value, so comparing with "" accepts both.
std::string headerValue(const RecordedRequest& request, const std::string& name)
{
    for (const auto& header : request.headers) {
        if (header.first == name)
            return header.second;
    }
    return std::string();
}

TEST_F(HttpClientTest, StartsWithTheDefaultTimeOutsAndAPausedDispatcher)
{
    // SetUp gave its client time-outs of 2 and 5, so the defaults show only on a fresh instance,
    // and m_client has to be fetched again after the old one is destroyed.
    GXHttpClient::destroyInstance();
    m_client = GXHttpClient::getInstance();
    EXPECT_EQ(m_client->getTimeoutForConnect(), 20);
    EXPECT_EQ(m_client->getTimeoutForRead(), 40);
    EXPECT_TRUE(dispatcherPaused());
    m_client->setTimeoutForConnect(3);
    m_client->setTimeoutForRead(7);
    EXPECT_EQ(m_client->getTimeoutForConnect(), 3);
    EXPECT_EQ(m_client->getTimeoutForRead(), 7);
}

TEST_F(HttpClientTest, TwoSendsInOneFrameArriveInOrderInTwoFrames)
{
    GXHttpRequest* first = newRequest(GXHttpRequest::kHttpPost, "/qx_r_mainpage", "Cmd=1301");
    GXHttpRequest* second = newRequest(GXHttpRequest::kHttpPost, "/qx_r_ninjalist", "Cmd=1200");
    sendAll({first, second});
    // Both answered before any frame runs: still one delivery per frame.
    ASSERT_TRUE(m_server.waitForRequests(2, 10));
    // The server noting a request does not mean that its reply has reached the client. The pause
    // gives both replies time to get there, so that two are waiting when the first frame runs.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_TRUE(m_frames.runUntil([&] { return m_recorder->deliveries.size() == 2; }));

    const std::vector<RecordedRequest> received = m_server.requests();
    EXPECT_EQ(received[0].path, "/qx_r_mainpage");
    EXPECT_EQ(received[1].path, "/qx_r_ninjalist");
    EXPECT_EQ(m_recorder->deliveries[0].tag, "/qx_r_mainpage");
    EXPECT_EQ(m_recorder->deliveries[1].tag, "/qx_r_ninjalist");
    // Strictly less: two deliveries made in the same frame would carry equal frame numbers and
    // fail here.
    EXPECT_LT(m_recorder->deliveries[0].frame, m_recorder->deliveries[1].frame);
    EXPECT_TRUE(m_recorder->senderWasNull);
    EXPECT_EQ(m_recorder->deliveries[0].body, networkFixture("mainpage.xml"));
}

TEST_F(HttpClientTest, DispatcherPausesAfterTheLastDeliveryAndResumesOnSend)
{
    EXPECT_TRUE(dispatcherPaused());
    GXHttpRequest* request = newRequest(GXHttpRequest::kHttpPost, "/qx_r_mainpage", "Cmd=1301");
    sendAll({request});
    // Checked before any frame runs, so it is the send itself that has to resume the dispatcher.
    EXPECT_FALSE(dispatcherPaused());
    ASSERT_TRUE(m_frames.runUntil([&] { return m_recorder->deliveries.size() == 1; }));
    EXPECT_TRUE(dispatcherPaused());
    // The extra frames would bring out a second delivery of the same response.
    m_frames.run(5);
    EXPECT_EQ(m_recorder->deliveries.size(), 1u);
}

TEST_F(HttpClientTest, IdleUntilEverySentRequestHasBeenDelivered)
{
    // isIdle is static and has to answer without an instance, so the fixture's client goes first.
    GXHttpClient::destroyInstance();
    EXPECT_TRUE(GXHttpClient::isIdle()) << "no client";
    m_client = GXHttpClient::getInstance();
    EXPECT_TRUE(GXHttpClient::isIdle());
    GXHttpRequest* first = newRequest(GXHttpRequest::kHttpPost, "/qx_r_mainpage", "Cmd=1301");
    GXHttpRequest* second = newRequest(GXHttpRequest::kHttpPost, "/qx_r_ninjalist", "Cmd=1200");
    sendAll({first, second});
    EXPECT_FALSE(GXHttpClient::isIdle()) << "queued";
    ASSERT_TRUE(m_server.waitForRequests(2, 10));
    // Lets the replies arrive while no frame runs. The client then holds answers that no target
    // has received, and that must still count as busy.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(GXHttpClient::isIdle()) << "answered but not delivered";
    // Relies on one delivery per frame: if both came in the same frame, the size would jump from 0
    // to 2 and this wait would run out.
    ASSERT_TRUE(m_frames.runUntil([&] { return m_recorder->deliveries.size() == 1; }));
    EXPECT_FALSE(GXHttpClient::isIdle()) << "one still waits for its frame";
    ASSERT_TRUE(m_frames.runUntil([&] { return m_recorder->deliveries.size() == 2; }));
    EXPECT_TRUE(GXHttpClient::isIdle());
}

TEST_F(HttpClientTest, NullSendChangesNothing)
{
    m_client->send(nullptr);
    EXPECT_TRUE(dispatcherPaused());
    // Gives anything queued by mistake a few frames in which to show up at the server or the
    // recorder.
    m_frames.run(3);
    EXPECT_EQ(m_server.requestCount(), 0u);
    EXPECT_TRUE(m_recorder->deliveries.empty());
}

TEST_F(HttpClientTest, PostDoesNotFollowARedirectGetDoes)
{
    ASSERT_TRUE(sendAndWait(newRequest(GXHttpRequest::kHttpPost, "/fault/302", "Cmd=1")));
    // The count includes the POST's delivery. With the default of 1 the wait would already be
    // satisfied, and deliveries[1] might not exist yet.
    ASSERT_TRUE(sendAndWait(newRequest(GXHttpRequest::kHttpGet, "/fault/302"), 2));
    const Delivery& post = m_recorder->deliveries[0];
    EXPECT_FALSE(post.succeeded);
    EXPECT_EQ(post.code, 302);
    EXPECT_EQ(post.error, "HTTP status 302");
    const Delivery& get = m_recorder->deliveries[1];
    EXPECT_TRUE(get.succeeded) << get.error;
    EXPECT_EQ(get.code, 200);
    EXPECT_EQ(get.body, networkFixture("mainpage.xml"));
    // The last path the server saw is the redirect's destination, so the GET was really sent a
    // second time.
    EXPECT_EQ(m_server.requests().back().path, "/qx_r_mainpage");
}

TEST_F(HttpClientTest, GzipReplyToAPostArrivesInflated)
{
    ASSERT_TRUE(sendAndWait(newRequest(GXHttpRequest::kHttpPost, "/fault/gzip", "Cmd=1301")));
    const Delivery& delivery = m_recorder->deliveries[0];
    EXPECT_TRUE(delivery.succeeded) << delivery.error;
    EXPECT_EQ(delivery.body, networkFixture("mainpage.xml"));
    // The header is delivered as the server sent it and still names gzip although the body is
    // already inflated; a receiver must not inflate it again.
    EXPECT_NE(delivery.header.find("Content-Encoding: gzip"), std::string::npos) << delivery.header;
    const std::string accepted = headerValue(m_server.requests()[0], "Accept-Encoding");
    EXPECT_NE(accepted.find("gzip"), std::string::npos) << accepted;
    EXPECT_NE(accepted.find("deflate"), std::string::npos) << accepted;
}

TEST_F(HttpClientTest, MethodsBodiesAndHeaderLinesReachTheServer)
{
    struct Case {
        GXHttpRequest::HttpRequestType type;
        const char* method;
        const char* body;
    };
    // The %20 in the POST body has to arrive as it was written, neither decoded nor encoded again.
    const Case cases[] = {
        {GXHttpRequest::kHttpGet, "GET", ""},
        {GXHttpRequest::kHttpPost, "POST", "Cmd=1301&Nick=a%20b"},
        {GXHttpRequest::kHttpPut, "PUT", "Cmd=1301"},
        {GXHttpRequest::kHttpDelete, "DELETE", ""},
    };
    // The recorder keeps earlier deliveries, so the number to wait for grows with each case: 1 for
    // the GET, 2 for the POST, up to 4 for the DELETE.
    size_t count = 0;
    for (const Case& c : cases) {
        GXHttpRequest* request = newRequest(c.type, "/qx_r_mainpage", c.body);
        request->setHeaders({"X-Velmora-One: 1", "X-Velmora-Two: two"});
        ASSERT_TRUE(sendAndWait(request, ++count)) << c.method;
        // Each case is delivered before the next is sent, so the newest request at the server
        // belongs to this case.
        const RecordedRequest received = m_server.requests().back();
        EXPECT_EQ(received.method, c.method);
        EXPECT_EQ(received.body, c.body) << c.method;
        EXPECT_EQ(headerValue(received, "X-Velmora-One"), "1") << c.method;
        EXPECT_EQ(headerValue(received, "X-Velmora-Two"), "two") << c.method;
        EXPECT_TRUE(m_recorder->deliveries.back().succeeded) << c.method;
    }
}

TEST_F(HttpClientTest, EmptyPostSendsNoBytes)
{
    ASSERT_TRUE(sendAndWait(newRequest(GXHttpRequest::kHttpPost, "/qx_r_mainpage")));
    const RecordedRequest received = m_server.requests()[0];
    EXPECT_EQ(received.body, "");
    // The server must be told a length of zero. The next check passes when there is no
    // Transfer-Encoding at all, since headerValue gives "" for a missing header.
    EXPECT_EQ(headerValue(received, "Content-Length"), "0");
    EXPECT_EQ(headerValue(received, "Transfer-Encoding"), "");
    EXPECT_TRUE(m_recorder->deliveries[0].succeeded);
}

TEST_F(HttpClientTest, AnUnknownTypeFailsAtOnceWithoutATransfer)
{
    // Even a request that cannot be sent gets its delivery through the recorder. Its code is -1
    // because no HTTP status was ever received.
    ASSERT_TRUE(sendAndWait(newRequest(GXHttpRequest::kHttpUnknow, "/qx_r_mainpage")));
    EXPECT_FALSE(m_recorder->deliveries[0].succeeded);
    EXPECT_EQ(m_recorder->deliveries[0].code, -1);
    EXPECT_FALSE(m_recorder->deliveries[0].error.empty());
    EXPECT_EQ(m_server.requestCount(), 0u);
}

TEST_F(HttpClientTest, ARequestWithoutTargetIsTransferredAndDropped)
{
    GXHttpRequest* request = newRequest(GXHttpRequest::kHttpPost, "/qx_r_mainpage", "Cmd=1301");
    // Takes off the recorder that newRequest put on every request.
    request->setResponseCallback(nullptr, nullptr);
    sendAll({request});
    ASSERT_TRUE(m_server.waitForRequests(1, 10));
    // Without a target there is no delivery to count. Sending resumed the dispatcher, so its next
    // pause shows that the response has been dealt with.
    EXPECT_TRUE(m_frames.runUntil([&] { return dispatcherPaused(); }));
    EXPECT_TRUE(m_recorder->deliveries.empty());
}

TEST_F(HttpClientTest, TransferFailuresCarryTheStatusAndTheirOwnText)
{
    // One second each keeps the cases that end by time-out short, while /fault/lag must still
    // succeed within the same limits.
    m_client->setTimeoutForConnect(1);
    m_client->setTimeoutForRead(1);
    // Has to live until the loop is over, because the `silent` case connects to its port.
    FullBacklogListener stalled;
    ASSERT_TRUE(stalled.ok());
    const std::string refused = "http://127.0.0.1:" + std::to_string(closedLoopbackPort()) + "/qx_r_mainpage";
    const std::string silent = "http://127.0.0.1:" + std::to_string(stalled.port()) + "/qx_r_mainpage";
    struct Case {
        std::string url;
        bool succeeded;
        int code;
        std::string error;  // empty: any library text
    };
    // The 404 and 500 rows received a reply, so they carry its status and a text built from it.
    // The failing rows with -1 ended without a usable reply, including the file and ftp addresses,
    // which are not web addresses.
    const Case cases[] = {
        {refused, false, -1, ""},
        {m_server.baseURL() + "/fault/404", false, 404, "HTTP status 404"},
        {m_server.baseURL() + "/fault/500", false, 500, "HTTP status 500"},
        {m_server.baseURL() + "/fault/short", false, -1, ""},
        {m_server.baseURL() + "/fault/slow", false, -1, ""},
        {silent, false, -1, ""},
        {m_server.baseURL() + "/fault/lag", true, 200, ""},
        {"file:///etc/hostname", false, -1, ""},
        {"ftp://127.0.0.1/qx_r_mainpage", false, -1, ""},
    };
    size_t count = 0;
    for (const Case& c : cases) {
        ASSERT_TRUE(sendAndWait(newRequest(GXHttpRequest::kHttpPost, c.url, "Cmd=1301"), ++count)) << c.url;
        const Delivery& delivery = m_recorder->deliveries.back();
        EXPECT_EQ(delivery.succeeded, c.succeeded) << c.url;
        EXPECT_EQ(delivery.code, c.code) << c.url;
        // An exact text is compared where the row gives one. A failing row without one only needs
        // some text, and a succeeding row leaves the error unchecked.
        if (!c.error.empty()) {
            EXPECT_EQ(delivery.error, c.error) << c.url;
        } else if (!c.succeeded) {
            EXPECT_FALSE(delivery.error.empty()) << c.url;
        }
        if (c.succeeded) {
            EXPECT_EQ(delivery.body, networkFixture("mainpage.xml"));
        }
    }
}

TEST_F(HttpClientTest, ARedirectElsewhereThanTheWebIsRefused)
{
    // The last field is the redirect's destination, here a local file. Had the client followed it,
    // the file's content would appear as the delivered body.
    m_server.addRoute({"/fault/to-file", FakeRoute::kAnyCmd, "", 302, 0, FakeRoute::Fault::None,
                       "file:///etc/hostname"});
    ASSERT_TRUE(sendAndWait(newRequest(GXHttpRequest::kHttpGet, "/fault/to-file")));
    EXPECT_FALSE(m_recorder->deliveries[0].succeeded);
    EXPECT_EQ(m_recorder->deliveries[0].body, "");
}

TEST_F(HttpClientTest, TheLastReleaseOfATargetHappensOnTheMainThread)
{
    const std::thread::id mainThread = std::this_thread::get_id();
    std::thread::id delivered;
    std::thread::id dropped;
    // One answered, one still queued when the client goes.
    for (std::thread::id* destroyedOn : {&delivered, &dropped}) {
        ThreadWitness* target = new ThreadWitness(destroyedOn);
        GXHttpRequest* request = newRequest(GXHttpRequest::kHttpPost, "/fault/lag", "Cmd=1301");
        request->setResponseCallback(target, static_cast<SEL_HttpResponse>(&ThreadWitness::onResponse));
        // Gives up the test's own reference, so the witness is destroyed by whoever drops the last
        // one.
        target->release();
        sendAll({request});
    }
    ASSERT_TRUE(m_server.waitForRequests(1, 10));
    // A default thread id stands for no thread, so the wait ends once the first witness's
    // destructor has written its own.
    ASSERT_TRUE(m_frames.runUntil([&] { return delivered != std::thread::id(); }));
    // The second witness must be gone by the time this returns. Had it not been destroyed,
    // `dropped` would still hold the default id and fail the comparison below, so the release is
    // checked along with its thread.
    GXHttpClient::destroyInstance();
    EXPECT_EQ(delivered, mainThread);
    EXPECT_EQ(dropped, mainThread);
}

TEST_F(HttpClientTest, DestroyingTheClientCutsATransferShortAndReleasesEverything)
{
    GXHttpRequest* slow = newRequest(GXHttpRequest::kHttpPost, "/fault/slow", "Cmd=1301");
    GXHttpRequest* queued = newRequest(GXHttpRequest::kHttpPost, "/qx_r_mainpage", "Cmd=1301");
    // The slow request goes first, so the other one is still waiting behind it when the client is
    // destroyed.
    sendAll({slow, queued});
    ASSERT_TRUE(m_server.waitForRequests(1, 10));
    GXHttpClient::destroyInstance();
    m_frames.run(3);  // a transfer posted on its way out is dropped too
    EXPECT_TRUE(m_recorder->deliveries.empty());
    // Only the slow request reached the server; the queued one was let go unsent. That both were
    // released is checked by the object count in TearDown.
    EXPECT_EQ(m_server.requestCount(), 1u);
}

}  // namespace
}  // namespace gxtest
