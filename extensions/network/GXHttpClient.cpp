#include "extensions/network/GXHttpClient.h"

#include "extensions/network/GXHttpRequest.h"
#include "extensions/network/GXHttpResponse.h"
#include "extensions/network/GXHttpTransport.h"
#include "gx/GXDirector.h"
#include "gx/GXScheduler.h"
#include "gx/cocoa/GXArray.h"
#include "gx/platform/linux/GXRunLoop.h"

#include <algorithm>
#include <condition_variable>
#include <cstdlib>  // Required for: getenv(), atexit()
#include <mutex>
#include <thread>
#include <vector>

namespace gx {
namespace extension {

// What the main thread and the worker share. It outlives the client while a
// finished transfer is still on its way to the main thread.
struct GXHttpClientQueues {
    std::atomic<int> connectTimeout{20};
    std::atomic<int> transferTimeout{40};
    std::atomic<uint64_t> maxBodySize{kDefaultMaxBodySize};
    std::string caFile;
    std::string resolve;

    // The request queue: the worker sleeps on `wake` under its mutex.
    std::mutex requestMutex;
    std::condition_variable wake;
    GXArray* requests = nullptr;
    bool stop = false;
    std::atomic<bool> stopping{false};

    // Finished transfers posted to the main thread and not yet queued there.
    std::mutex transitMutex;
    std::vector<GXHttpResponse*> inTransit;

    // The response queue; main thread only.
    GXArray* responses = nullptr;

    std::thread worker;
    char errorBuffer[kHttpErrorBufferSize] = {};
};

namespace {

GXHttpClient* s_pHttpClient = nullptr;
// The queues whose worker runs, for the stop at process end.
GXHttpClientQueues* s_runningQueues = nullptr;

void stopAndJoin(GXHttpClientQueues& queues)
{
    {
        std::lock_guard<std::mutex> lock(queues.requestMutex);
        queues.stop = true;
    }
    queues.stopping = true;
    queues.wake.notify_all();
    if (queues.worker.joinable())
        queues.worker.join();
}

// Process end: the worker must not outlive the run loop and the libraries.
void stopAtExit()
{
    if (s_runningQueues)
        stopAndJoin(*s_runningQueues);
}

// Main thread: a finished transfer joins the response queue, unless the
// client that sent it has gone meanwhile.
void queueArrived(GXHttpClientQueues& queues, GXHttpResponse* response)
{
    {
        std::lock_guard<std::mutex> lock(queues.transitMutex);
        auto found = std::find(queues.inTransit.begin(), queues.inTransit.end(), response);
        if (found == queues.inTransit.end())
            return;
        queues.inTransit.erase(found);
    }
    queues.responses->addObject(response);
    response->release();
}

void runWorker(std::shared_ptr<GXHttpClientQueues> queues)
{
    for (;;) {
        GXHttpRequest* request = nullptr;
        {
            std::unique_lock<std::mutex> lock(queues->requestMutex);
            queues->wake.wait(lock, [&] { return queues->stop || queues->requests->count() > 0; });
            if (queues->stop)
                return;
            request = static_cast<GXHttpRequest*>(queues->requests->objectAtIndex(0));
            queues->requests->removeObjectAtIndex(0, false);  // its reference moves to this thread
        }
        GXHttpResponse* response = new GXHttpResponse(request);
        request->release();  // the response holds it now

        GXHttpTransferSettings settings;
        settings.connectTimeout = queues->connectTimeout;
        settings.transferTimeout = queues->transferTimeout;
        settings.maxBodySize = queues->maxBodySize;
        settings.caFile = queues->caFile;
        settings.resolve = queues->resolve;
        settings.abort = &queues->stopping;
        GXHttpTransport::perform(request, response, settings, queues->errorBuffer);

        {
            std::lock_guard<std::mutex> lock(queues->transitMutex);
            queues->inTransit.push_back(response);
        }
        GXRunLoop::mainRunLoop()->post([queues, response] { queueArrived(*queues, response); });
    }
}

}  // namespace

GXHttpClient* GXHttpClient::getInstance()
{
    if (!s_pHttpClient)
        s_pHttpClient = new GXHttpClient();
    return s_pHttpClient;
}

bool GXHttpClient::isIdle()
{
    return !s_pHttpClient || s_pHttpClient->m_pendingCount == 0;
}

void GXHttpClient::destroyInstance()
{
    GXHttpClient* client = s_pHttpClient;
    if (!client)
        return;
    s_pHttpClient = nullptr;
    client->stopWorker();
    client->m_pScheduler->unscheduleAllForTarget(client);
    client->release();
}

GXHttpClient::GXHttpClient() : m_queues(std::make_shared<GXHttpClientQueues>())
{
    if (const char* caFile = std::getenv(kCAFileVariable))
        m_queues->caFile = caFile;
    if (const char* resolve = std::getenv(kResolveVariable))
        m_queues->resolve = resolve;
    m_pScheduler = GXDirector::sharedDirector()->getScheduler();
    m_pScheduler->retain();
    m_pScheduler->scheduleSelector(static_cast<ScheduleSelector>(&GXHttpClient::dispatchResponseCallbacks), this, 0,
                                   true);
}

GXHttpClient::~GXHttpClient()
{
    stopWorker();
    m_pScheduler->release();
}

void GXHttpClient::startWorker()
{
    m_queues->requests = new GXArray();
    m_queues->requests->init();
    m_queues->responses = new GXArray();
    m_queues->responses->init();
    // The loop exists before the worker posts to it, and the stop at exit
    // runs before the loop and the transfer library are torn down.
    GXRunLoop::mainRunLoop();
    GXHttpTransport::globalInit();
    static bool s_stopRegistered = false;
    if (!s_stopRegistered) {
        std::atexit(&stopAtExit);
        s_stopRegistered = true;
    }
    s_runningQueues = m_queues.get();
    m_queues->worker = std::thread(runWorker, m_queues);
}

void GXHttpClient::stopWorker()
{
    if (!m_queues->requests)
        return;
    stopAndJoin(*m_queues);
    if (s_runningQueues == m_queues.get())
        s_runningQueues = nullptr;
    // The worker is gone: whatever it left is released here, on the main thread.
    m_queues->requests->release();
    m_queues->requests = nullptr;
    std::vector<GXHttpResponse*> inTransit;
    {
        std::lock_guard<std::mutex> lock(m_queues->transitMutex);
        inTransit.swap(m_queues->inTransit);
    }
    for (GXHttpResponse* response : inTransit)
        response->release();
    m_queues->responses->release();
    m_queues->responses = nullptr;
    m_pendingCount = 0;
}

void GXHttpClient::send(GXHttpRequest* request)
{
    if (!m_queues->requests)
        startWorker();
    if (!request)
        return;
    ++m_pendingCount;
    m_pScheduler->resumeTarget(this);
    {
        std::lock_guard<std::mutex> lock(m_queues->requestMutex);
        m_queues->requests->addObject(request);
    }
    m_queues->wake.notify_one();
}

void GXHttpClient::setTimeoutForConnect(int seconds)
{
    m_queues->connectTimeout = seconds;
}

int GXHttpClient::getTimeoutForConnect() const
{
    return m_queues->connectTimeout;
}

void GXHttpClient::setTimeoutForRead(int seconds)
{
    m_queues->transferTimeout = seconds;
}

int GXHttpClient::getTimeoutForRead() const
{
    return m_queues->transferTimeout;
}

void GXHttpClient::setMaxResponseSize(uint64_t bytes)
{
    m_queues->maxBodySize = bytes;
}

uint64_t GXHttpClient::getMaxResponseSize() const
{
    return m_queues->maxBodySize;
}

void GXHttpClient::dispatchResponseCallbacks(float)
{
    GXArray* responses = m_queues->responses;
    if (responses && responses->count() > 0) {
        auto* response = static_cast<GXHttpResponse*>(responses->objectAtIndex(0));
        response->retain();
        responses->removeObjectAtIndex(0);
        if (m_pendingCount > 0)
            --m_pendingCount;
        GXHttpRequest* request = response->getHttpRequest();
        GXObject* target = request->getTarget();
        SEL_HttpResponse selector = request->getSelector();
        // The client is no node: receivers get none.
        if (target && selector)
            (target->*selector)(nullptr, response);
        response->release();
    }
    if (m_pendingCount == 0)
        m_pScheduler->pauseTarget(this);
}

}  // namespace extension
}  // namespace gx
