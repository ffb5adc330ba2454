#ifndef CLASSES_NETWORK_CQXNETDELEGATE_H
#define CLASSES_NETWORK_CQXNETDELEGATE_H

class CQXRequest;

// The receiver of a game-server reply, told on the main thread with the
// request in state 2. Failed transfers are never delivered here.
class CQXNetDelegate {
public:
    virtual void onHttpRequestCompleted(CQXRequest* request) = 0;

protected:
    CQXNetDelegate() = default;
    CQXNetDelegate(const CQXNetDelegate&) = default;
    CQXNetDelegate& operator=(const CQXNetDelegate&) = default;
    // A receiver that goes is forgotten by every request naming it, so a
    // late reply never reaches freed memory.
    ~CQXNetDelegate();
};

#endif
