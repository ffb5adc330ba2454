#ifndef CLASSES_NETWORK_CQXREQUESTWATCHER_H
#define CLASSES_NETWORK_CQXREQUESTWATCHER_H

class CQXRequest;

// Told when a request is destroyed, so that nothing keeps a pointer to it:
// the event queue, the time-out dialogs, the session's login requests.
class CQXRequestWatcher {
public:
    virtual void OnRequestDestroyed(CQXRequest* request) = 0;

protected:
    ~CQXRequestWatcher() = default;
};

#endif
