#ifndef CLASSES_NETWORK_CQXREQUEST_H
#define CLASSES_NETWORK_CQXREQUEST_H

#include "Classes/network/CNetDelegate.h"

#include <string>

namespace gx {
class GXObject;
namespace extension {
class GXHttpResponse;
}
}  // namespace gx

class CQXNetDelegate;
class CQXRequestWatcher;

// One exchange with a game server: a form body of name=value pairs posted to
// a full URL, a "Cmd" naming the operation and a receiver told on the main
// thread when the reply has arrived. A failed transfer becomes a time-out
// event from which the time-out dialog restarts it. Main thread only.
class CQXRequest {
public:
    enum {
        kStateNew = 0,
        kStateSent = 1,
        kStateReceived = 2,
        kStateFailed = 3,
    };

    // The engine-side receiver of the current transfer; a response that
    // arrives after it was detached is ignored.
    class CQXRequestDelegate : public CNetDelegate {
    public:
        explicit CQXRequestDelegate(CQXRequest* request) : m_pRequest(request) {}
        void onHttpRequestCompleted(gx::GXNode* sender, void* data) override;
        CQXRequest* GetRequest() const { return m_pRequest; }
        void Detach() { m_pRequest = nullptr; }

    private:
        CQXRequest* m_pRequest;
    };

    CQXRequest();
    virtual ~CQXRequest();
    CQXRequest(const CQXRequest&) = delete;
    CQXRequest& operator=(const CQXRequest&) = delete;

    // Appends name=value, both percent-encoded, after "&" when the body is
    // not empty. Ignored while in flight or when either text is null.
    void AddData(const char* name, const char* value);
    void AddData(const char* name, int value);
    void AddData(const std::string& name, const std::string& value);
    // Stores the Cmd and appends the field "Cmd" at the current end.
    void AddCMD(int cmd);
    int GetCMD() const { return m_cmd; }
    // The owner is retained until the request is destroyed.
    void SetDelegate(CQXNetDelegate* delegate, gx::GXObject* owner);
    void SetURL(const char* url);
    void SetURL(const std::string& url);
    void SetRequestType(int type) { m_requestType = type; }
    int GetRequestType() const { return m_requestType; }
    // The request deletes itself once its reply has been handled.
    void AutoRelease() { m_autoRelease = true; }
    // A read the player did not ask for: a failed transfer is only logged,
    // never offered for a retry, and reaches no receiver.
    void SetBackground() { m_background = true; }
    void FillNormalData();
    void FillThird();

    // Sends unless in flight. A request goes only to https or this machine
    // (or any http server while plain http is allowed); otherwise it is
    // refused unsent, logged (naming the session when it carries one), and
    // its receiver is told of an empty reply at the next refresh. A POST
    // follows no redirect. False when there is no network service to send
    // it: nothing will ever complete it, so an auto-release request, which
    // belongs to itself, is deleted.
    bool Start();
    // Sends whatever the state; the response of an earlier transfer is
    // ignored. Without a network service as Start.
    bool ReStart();
    // Nothing will restart this failed request (the time-out dialog holding
    // it is gone): an auto-release request is deleted, releasing its owner;
    // any other stays with its sender.
    void Abandon();

    int GetState() const { return m_state; }
    // True when the last send was refused for its server.
    bool WasRefused() const { return m_refused; }
    // From the receiver's onHttpRequestCompleted: the reply arrived but
    // cannot be used. The request fails as a lost transfer does, its time-out
    // event queued for the retry, and it is not auto-released meanwhile.
    void RefuseReply();
    // The reply has arrived, from the transport or as the empty reply of a
    // refused send: it is kept and the receiver told, as for any transfer.
    // May delete this request.
    void Receive(const std::string& reply);
    std::string GetResponseData() const { return m_reply; }
    std::string GetPostData() const { return m_body; }

    static void AddWatcher(CQXRequestWatcher* watcher);
    static void RemoveWatcher(CQXRequestWatcher* watcher);

private:
    friend class CQXNetDelegate;

    // Every live request naming the receiver forgets it.
    static void ForgetDelegate(CQXNetDelegate* delegate);

    void AppendField(const std::string& name, const std::string& value);
    // Marks the request failed and queues its time-out event for a receiver still there.
    void Fail();
    // False when there is no network service; may delete this request then.
    bool Send();
    // The reply is in: tells the receiver; may delete this request.
    void Received(CQXRequestDelegate* completion);
    // The response of the current completion object; may delete this request.
    void Complete(gx::extension::GXHttpResponse* response);
    // True when nobody but this request holds the owner: its screen is closed.
    bool OwnerAbandoned() const;

    int m_state = kStateNew;
    int m_requestType = -1;
    std::string m_body;
    std::string m_url;
    CQXRequestDelegate* m_pCompletion = nullptr;
    CQXNetDelegate* m_pDelegate = nullptr;
    std::string m_reply;
    bool m_autoRelease = false;
    int m_cmd = 0;
    bool m_carriesCredentials = false;
    bool m_refused = false;
    bool m_background = false;
    gx::GXObject* m_pOwner = nullptr;
};

#endif
