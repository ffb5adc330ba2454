#ifndef TESTS_EXTENSIONS_NETWORK_HTTPCLIENTFIXTURE_H
#define TESTS_EXTENSIONS_NETWORK_HTTPCLIENTFIXTURE_H

#include "extensions/network/GXHttpClient.h"
#include "extensions/network/GXHttpRequest.h"
#include "extensions/network/GXHttpResponse.h"
#include "tests/support/FakeGameServer.h"
#include "tests/support/MainThreadFrames.h"
#include "tests/support/NetworkFixtures.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace gxtest {

// What one delivered response carried, copied while it was alive.
struct Delivery {
    int frame = 0;
    std::string tag;
    bool succeeded = false;
    bool refused = false;
    int code = 0;
    std::string body;
    std::string header;
    std::string error;
};

// A target recording every response delivered to it.
class ResponseRecorder : public gx::GXObject {
public:
    explicit ResponseRecorder(const MainThreadFrames* frames) : m_frames(frames) {}
    void onResponse(gx::GXNode* sender, void* data);

    std::vector<Delivery> deliveries;
    bool senderWasNull = true;

private:
    const MainThreadFrames* m_frames;
};

// A fake game server, a fresh client and the main thread's frames; at the
// end the client is destroyed and every object made meanwhile is gone.
class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new request (the caller holds its one reference) to a path of the
    // fake server or to a full URL, answered to the recorder.
    gx::extension::GXHttpRequest* newRequest(gx::extension::GXHttpRequest::HttpRequestType type,
                                             const std::string& pathOrURL, const std::string& body = "");
    // Sends the requests in order, handing over the caller's references.
    void sendAll(std::initializer_list<gx::extension::GXHttpRequest*> requests);
    // Sends, then runs frames until the recorder has `count` deliveries.
    bool sendAndWait(gx::extension::GXHttpRequest* request, size_t count = 1, double seconds = 10);
    bool dispatcherPaused();

    FakeGameServer m_server{networkFixtures()};
    MainThreadFrames m_frames;
    gx::extension::GXHttpClient* m_client = nullptr;
    ResponseRecorder* m_recorder = nullptr;
    long m_liveObjects = 0;
};

}  // namespace gxtest

#endif
