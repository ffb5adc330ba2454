#ifndef CLASSES_NETWORK_CNETWORK_H
#define CLASSES_NETWORK_CNETWORK_H

#include "gx/support/Singleton.h"

class CNetDelegate;

// Hands game-server posts to the HTTP client.
class CNetWork : public Singleton<CNetWork> {
public:
    CNetWork() = default;

    // Posts body (its bytes up to the terminating zero) to url; the receiver
    // is retained until its callback has run on the main thread.
    void sendPostBuffer(const char* url, const char* body, CNetDelegate* receiver);
};

#endif
