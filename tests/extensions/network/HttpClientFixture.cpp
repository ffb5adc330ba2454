/*
 * Sets up and takes down what the HTTP client tests share, and turns each response into a plain
 * Delivery they can inspect later. A request made by newRequest is answered to the recorder, whose
 * list grows as frames run; sendAndWait runs them until the list is long enough. SetUp and
 * TearDown compare the number of live objects to catch anything left unreleased.
 */
#include "tests/extensions/network/HttpClientFixture.h"

#include "gx/GXDirector.h"
#include "gx/GXScheduler.h"

using namespace gx;
using namespace gx::extension;

namespace gxtest {

void ResponseRecorder::onResponse(GXNode* sender, void* data)
{
    auto* response = static_cast<GXHttpResponse*>(data);
    // Stays true only while every sender so far was null, so one look at the end covers all
    // deliveries.
    senderWasNull = senderWasNull && sender == nullptr;
    Delivery delivery;
    delivery.frame = m_frames->count();
    delivery.tag = response->getHttpRequest()->getTag();
    delivery.succeeded = response->isSucceed();
    delivery.refused = response->isRefused();
    delivery.code = response->getResponseCode();
    // Copied by range, so zero bytes in a body are kept.
    delivery.body.assign(response->getResponseData()->begin(), response->getResponseData()->end());
    delivery.header.assign(response->getResponseHeader()->begin(), response->getResponseHeader()->end());
    delivery.error = response->getErrorBuffer();
    deliveries.push_back(delivery);
}

void HttpClientTest::SetUp()
{
    ASSERT_FALSE(networkFixtures().empty()) << "VELMORA_NETWORK_FIXTURES is not set";
    GXDirector::sharedDirector();
    m_frames.frame();  // drains what earlier code left in the autorelease pool
    // Counted after the pool is drained and before the client and recorder exist, so that TearDown
    // can expect exactly this number again.
    m_liveObjects = GXObject::liveObjectCount();
    ASSERT_TRUE(m_server.start());
    m_client = GXHttpClient::getInstance();
    m_client->setTimeoutForConnect(2);
    m_client->setTimeoutForRead(5);
    m_recorder = new ResponseRecorder(&m_frames);
}

void HttpClientTest::TearDown()
{
    // The client goes before the server and the recorder, so no transfer or delivery is under way
    // when they disappear.
    GXHttpClient::destroyInstance();
    m_server.stop();
    // Still null when SetUp stopped early, because TearDown runs even then.
    if (m_recorder)
        m_recorder->release();
    EXPECT_EQ(GXObject::liveObjectCount(), m_liveObjects) << "requests, responses and targets are all released";
}

GXHttpRequest* HttpClientTest::newRequest(GXHttpRequest::HttpRequestType type, const std::string& pathOrURL,
                                          const std::string& body)
{
    GXHttpRequest* request = new GXHttpRequest();
    request->setRequestType(type);
    // "/fault/302" gets the fake server's address in front, while anything containing "://" is
    // used as it stands. The tag keeps the text as the test gave it.
    const bool full = pathOrURL.find("://") != std::string::npos;
    request->setUrl((full ? pathOrURL : m_server.baseURL() + pathOrURL).c_str());
    request->setRequestData(body.data(), static_cast<unsigned int>(body.size()));
    request->setTag(pathOrURL.c_str());
    request->setResponseCallback(m_recorder, static_cast<SEL_HttpResponse>(&ResponseRecorder::onResponse));
    return request;
}

void HttpClientTest::sendAll(std::initializer_list<GXHttpRequest*> requests)
{
    for (GXHttpRequest* request : requests) {
        m_client->send(request);
        // Drops the caller's reference, so a test must not use the request after this.
        request->release();
    }
}

bool HttpClientTest::sendAndWait(GXHttpRequest* request, size_t count, double seconds)
{
    sendAll({request});
    // `count` is the total since the test began, not the number of new deliveries.
    return m_frames.runUntil([&] { return m_recorder->deliveries.size() >= count; }, seconds);
}

bool HttpClientTest::dispatcherPaused()
{
    return GXDirector::sharedDirector()->getScheduler()->isTargetPaused(m_client);
}

}  // namespace gxtest
