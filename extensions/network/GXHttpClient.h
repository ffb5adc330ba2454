#ifndef EXTENSIONS_NETWORK_GXHTTPCLIENT_H
#define EXTENSIONS_NETWORK_GXHTTPCLIENT_H

#include "gx/cocoa/GXObject.h"

#include <cstdint>
#include <memory>

namespace gx {

class GXScheduler;

namespace extension {

class GXHttpRequest;
struct GXHttpClientQueues;

// Performs HTTP transfers one after another on one worker thread and hands
// each finished transfer to its target on the main thread, at most one per
// frame, in the order they were sent.
class GXHttpClient : public GXObject {
public:
    // Made on first use, on the main thread, with time-outs of 20 s and 40 s.
    static GXHttpClient* getInstance();
    // Stops the worker once its current transfer has ended (which is cut
    // short), joins it and releases everything still queued, on the main
    // thread. The next getInstance() makes a new client.
    static void destroyInstance();
    // True when no client exists or every request it was given has been
    // delivered: nothing queued, in transfer or waiting for its frame.
    static bool isIdle();

    ~GXHttpClient() override;

    // Main thread. A null request is ignored.
    void send(GXHttpRequest* request);

    // Seconds; each transfer reads them when it starts.
    void setTimeoutForConnect(int seconds);
    int getTimeoutForConnect() const;
    void setTimeoutForRead(int seconds);
    int getTimeoutForRead() const;
    // Bytes of a reply's body, inflated, past which its transfer fails
    // (16 MB unless set); each transfer reads it when it starts.
    void setMaxResponseSize(uint64_t bytes);
    uint64_t getMaxResponseSize() const;

    // Scheduled every frame while transfers are pending, paused otherwise:
    // delivers the first finished transfer.
    void dispatchResponseCallbacks(float delta);

private:
    GXHttpClient();
    // First send: the worker and, at process end, its stop.
    void startWorker();
    void stopWorker();

    std::shared_ptr<GXHttpClientQueues> m_queues;
    GXScheduler* m_pScheduler;  // retained
    unsigned int m_pendingCount = 0;
};

}  // namespace extension
}  // namespace gx

#endif
