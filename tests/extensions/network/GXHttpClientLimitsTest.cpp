#include "tests/extensions/network/HttpClientFixture.h"

#include "extensions/network/GXHttpTransport.h"
#include "tests/support/PeakMemory.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestServerProcess.h"

#include <fstream>

using namespace gx::extension;

namespace gxtest {
namespace {

constexpr size_t kMegabyte = 1 << 20;

TEST_F(HttpClientTest, RepliesAreCappedAtSixteenMegabytesUnlessSet)
{
    EXPECT_EQ(m_client->getMaxResponseSize(), 16u * kMegabyte);
    m_client->setMaxResponseSize(1000);
    EXPECT_EQ(m_client->getMaxResponseSize(), 1000u);
}

TEST_F(HttpClientTest, ABodyPastTheCapFailsAsATransferAndKeepsNothing)
{
    struct Case {
        const char* path;
        FakeRoute::Fault fault;
        size_t padding;
    };
    // Plain (its declared length refused) and gzip (counted as it inflates),
    // each once just within and once past a cap of 4 KB.
    const Case cases[] = {
        {"/limit/plain", FakeRoute::Fault::None, 4096},
        {"/limit/gzip", FakeRoute::Fault::Gzip, 4096},
        {"/limit/plainsmall", FakeRoute::Fault::None, 0},
        {"/limit/gzipsmall", FakeRoute::Fault::Gzip, 0},
    };
    for (const Case& c : cases) {
        FakeRoute route(c.path, FakeRoute::kAnyCmd, "mainpage.xml", 200, 0, c.fault);
        route.padding = c.padding;
        m_server.addRoute(route);
    }
    m_client->setMaxResponseSize(4096);
    for (const Case& c : cases) {
        GXHttpRequest* request = newRequest(GXHttpRequest::kHttpPost, c.path, "Cmd=1301");
        sendAll({request});
    }
    ASSERT_TRUE(m_frames.runUntil([this] { return m_recorder->deliveries.size() == 4; }, 20));
    for (size_t i = 0; i < 2; ++i) {
        const Delivery& refused = m_recorder->deliveries[i];
        EXPECT_FALSE(refused.succeeded) << refused.tag;
        EXPECT_TRUE(refused.body.empty()) << refused.tag;
        EXPECT_EQ(refused.error, "the reply is larger than 4096 bytes") << refused.tag;
    }
    for (size_t i = 2; i < 4; ++i) {
        const Delivery& kept = m_recorder->deliveries[i];
        EXPECT_TRUE(kept.succeeded) << kept.tag << ": " << kept.error;
        EXPECT_EQ(kept.body, networkFixture("mainpage.xml")) << kept.tag;
    }
}

// Each reply the transport refuses leaves the process small: it never
// holds more than the cap of the body, inflated or not. The transfer runs in
// a forked child, so the server runs as a process of its own: a fork while
// server threads run here may copy a lock they hold and never get it back.
TEST(HttpTransportLimits, OversizedRepliesKeepTheProcessSmall)
{
    struct Case {
        const char* what;
        const char* path;
    };
    const Case cases[] = {
        {"408 KB of gzip inflating to 400 MB", "/huge/gzip"},
        {"a 50 MB body", "/huge/plain"},
    };
    TempDir scratch;
    const std::string routes = scratch.file("huge.routes");
    std::ofstream(routes) << "/huge/gzip * serverlist.xml fault=gzip pad=" << 400 * kMegabyte << "\n"
                          << "/huge/plain * serverlist.xml pad=" << 50 * kMegabyte << "\n";
    TestServerProcess server(VELMORA_TEST_SERVER, {"--port", "0", "--routes", routes});
    ASSERT_FALSE(server.baseURL().empty()) << "the test server did not start";
    for (const Case& c : cases) {
        const std::string url = server.baseURL() + c.path;
        const long long added = peakAddedMemory([&url] {
            GXHttpRequest* request = new GXHttpRequest();
            request->setRequestType(GXHttpRequest::kHttpPost);
            request->setUrl(url.c_str());
            GXHttpResponse* response = new GXHttpResponse(request);
            char error[kHttpErrorBufferSize];
            GXHttpTransferSettings settings;
            if (GXHttpTransport::perform(request, response, settings, error))
                _exit(3);
            response->release();
            request->release();
        });
        EXPECT_GE(added, 0) << c.what << ": the transfer was not refused";
        EXPECT_LT(added, 400ll * kMegabyte) << c.what;
    }
}

}  // namespace
}  // namespace gxtest
