/*
 * Posts a form body and turns the outcome into a delivered reply, a queued retry or deletion.
 * Start and ReStart lead to Send, which attaches a fresh completion object to the transfer; the
 * response returns through it to Complete, then to Receive and Received, or to Fail. Resending or
 * destroying the request detaches the completion, so a null pointer in it marks a stale response.
 * Two shared lists support this: live requests, searched when a receiver dies, and watchers, told
 * when a request dies. Several paths end in "delete this", so nothing may touch members after
 * them.
 */
#include "Classes/network/CQXRequest.h"

#include "Classes/gameevent/CRoundEventMgr.h"
#include "Classes/gameevent/CRoundMsg.h"
#include "Classes/network/CNetWork.h"
#include "Classes/network/CQXNetDelegate.h"
#include "Classes/network/CQXRequestWatcher.h"
#include "Classes/network/QXRequestFiller.h"
#include "extensions/network/GXHttpResponse.h"
#include "extensions/network/GXTransportPolicy.h"
#include "gx/platform/GXCommon.h"
#include "gx/platform/linux/GXRunLoop.h"

#include <algorithm>
#include <vector>

using gx::GXLog;
using gx::GXObject;
using gx::extension::GXHttpResponse;
using gx::extension::GXTransportPolicy;

namespace {

// Holds plain pointers without owning them: the constructor adds a request and the destructor
// takes it out.
std::vector<CQXRequest*>& liveRequests()
{
    static std::vector<CQXRequest*> requests;
    return requests;
}

std::vector<CQXRequestWatcher*>& watchers()
{
    static std::vector<CQXRequestWatcher*> list;
    return list;
}

// The fields that carry the session or the account's password.
bool isCredentialField(const std::string& name)
{
    return name == "Session" || name == "Password";
}

bool isUnreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '.' || c == '~';
}

std::string percentEncoded(const std::string& text)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    for (char c : text) {
        // Made unsigned first: a byte above 0x7F could otherwise be negative and index outside
        // kHex. A space, 0x20, becomes "%20" and "&", 0x26, becomes "%26".
        const auto byte = static_cast<unsigned char>(c);
        if (isUnreserved(byte)) {
            encoded += c;
        } else {
            encoded += '%';
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 0x0F];
        }
    }
    return encoded;
}

// Scheme, host, port and path: a query or user-info may carry a session.
std::string loggableURL(const std::string& url)
{
    const size_t schemeEnd = url.find("://");
    const size_t authorityStart = schemeEnd == std::string::npos ? 0 : schemeEnd + 3;
    size_t authorityEnd = url.find_first_of("/?#", authorityStart);
    if (authorityEnd == std::string::npos)
        authorityEnd = url.size();
    // Searches backwards from the end of the authority, so an "@" in the path is not mistaken for
    // user-info. For "u:p@host/a?s=1" the authority ends at 8, the "@" is at 3 and the path ends
    // at 10, which leaves "host/a".
    const size_t at = url.rfind('@', authorityEnd == 0 ? 0 : authorityEnd - 1);
    const size_t hostStart = at != std::string::npos && at >= authorityStart ? at + 1 : authorityStart;
    size_t pathEnd = url.find_first_of("?#", authorityEnd);
    if (pathEnd == std::string::npos)
        pathEnd = url.size();
    return url.substr(0, authorityStart) + url.substr(hostStart, pathEnd - hostStart);
}

}  // namespace

void CQXRequest::CQXRequestDelegate::onHttpRequestCompleted(gx::GXNode*, void* data)
{
    auto* response = static_cast<GXHttpResponse*>(data);
    if (!response) {
        GXLog("NULL response.");
        return;
    }
    if (!m_pRequest)
        return;  // the request was destroyed or sent again meanwhile
    m_pRequest->Complete(response);
}

CQXRequest::CQXRequest()
{
    liveRequests().push_back(this);
}

CQXRequest::~CQXRequest()
{
    std::vector<CQXRequest*>& live = liveRequests();
    // Leaves the live list before anything else, so a receiver destroyed by the owner's release
    // below no longer finds this request.
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    if (m_pCompletion) {
        m_pCompletion->Detach();
        m_pCompletion->release();
    }
    // A watcher may stop watching while it is told.
    const std::vector<CQXRequestWatcher*> told = watchers();
    // The loop runs over the copy, which stays valid when the list changes; looking each watcher
    // up again skips one removed meanwhile, which may already be freed.
    for (CQXRequestWatcher* watcher : told) {
        const std::vector<CQXRequestWatcher*>& current = watchers();
        if (std::find(current.begin(), current.end(), watcher) != current.end())
            watcher->OnRequestDestroyed(this);
    }
    if (m_pOwner)
        m_pOwner->release();
}

void CQXRequest::AddWatcher(CQXRequestWatcher* watcher)
{
    if (watcher)
        watchers().push_back(watcher);
}

void CQXRequest::RemoveWatcher(CQXRequestWatcher* watcher)
{
    std::vector<CQXRequestWatcher*>& list = watchers();
    list.erase(std::remove(list.begin(), list.end(), watcher), list.end());
}

// Only the receiver is cleared: the transfer goes on and the owner stays retained. When the reply
// comes nobody is told, and an auto-release request deletes itself.
void CQXRequest::ForgetDelegate(CQXNetDelegate* delegate)
{
    for (CQXRequest* request : liveRequests()) {
        if (request->m_pDelegate == delegate)
            request->m_pDelegate = nullptr;
    }
}

void CQXRequest::AppendField(const std::string& name, const std::string& value)
{
    if (m_state == kStateSent)
        return;
    if (isCredentialField(name))
        m_carriesCredentials = true;
    // Pairs are joined as they come: Cmd 1700 and then Times 3 give "Cmd=1700&Times=3".
    if (!m_body.empty())
        m_body += '&';
    m_body += percentEncoded(name);
    m_body += '=';
    m_body += percentEncoded(value);
}

void CQXRequest::AddData(const char* name, const char* value)
{
    if (name && value)
        AppendField(name, value);
}

void CQXRequest::AddData(const char* name, int value)
{
    if (name)
        AppendField(name, std::to_string(value));
}

void CQXRequest::AddData(const std::string& name, const std::string& value)
{
    AppendField(name, value);
}

void CQXRequest::AddCMD(int cmd)
{
    m_cmd = cmd;
    AddData("Cmd", cmd);
}

void CQXRequest::SetDelegate(CQXNetDelegate* delegate, GXObject* owner)
{
    m_pDelegate = delegate;
    // Retained before the old owner is released, so naming the same owner again cannot drop its
    // last reference.
    if (owner)
        owner->retain();
    // A second owner replaces the first, which is let go.
    if (m_pOwner)
        m_pOwner->release();
    m_pOwner = owner;
}

void CQXRequest::SetURL(const char* url)
{
    m_url = url ? url : "";
}

void CQXRequest::SetURL(const std::string& url)
{
    m_url = url;
}

void CQXRequest::FillNormalData()
{
    // Without a filler the body stays as it is.
    if (QXRequestFiller* filler = Singleton<QXRequestFiller>::s_instance)
        filler->Fill(this);
}

void CQXRequest::FillThird()
{
    if (QXRequestFiller* filler = Singleton<QXRequestFiller>::s_instance)
        filler->FillThird(this);
}

bool CQXRequest::Start()
{
    // A request in flight counts as started and is not sent twice; in any other state the same
    // body is sent again.
    return m_state == kStateSent || Send();
}

bool CQXRequest::ReStart()
{
    return Send();
}

void CQXRequest::Abandon()
{
    if (m_autoRelease && m_state == kStateFailed)
        delete this;
}

bool CQXRequest::Send()
{
    CNetWork* network = Singleton<CNetWork>::s_instance;
    if (!network) {
        GXLog("request not sent: the network service does not exist");
        if (m_autoRelease)
            delete this;
        return false;
    }
    // The earlier transfer may still hold its completion, so that is detached as well as released;
    // its response then finds no request.
    if (m_pCompletion) {
        m_pCompletion->Detach();
        m_pCompletion->release();
    }
    m_pCompletion = new CQXRequestDelegate(this);
    m_state = kStateSent;
    m_refused = !GXTransportPolicy::mayCarrySecrets(m_url, m_carriesCredentials ? "the session" : "the request");
    if (!m_refused) {
        network->sendPostBuffer(m_url.c_str(), m_body.c_str(), m_pCompletion);
        return true;
    }
    // Told at the next refresh, as a transfer would be, of an empty reply,
    // which the receiver shows as unreadable.
    CQXRequestDelegate* completion = m_pCompletion;
    // The posted task needs its own reference, because the request may be destroyed or sent again
    // before it runs. GetRequest then gives null and the task does nothing.
    completion->retain();
    gx::GXRunLoop::mainRunLoop()->post([completion] {
        if (CQXRequest* request = completion->GetRequest())
            request->Receive(std::string());
        completion->release();
    });
    return true;
}

bool CQXRequest::OwnerAbandoned() const
{
    // The request's own reference is the one left over. Two requests sharing an owner hold two, so
    // neither sees it as abandoned. Without an owner the answer is false and the receiver is still
    // told.
    return m_pOwner && m_pOwner->isSingleReference();
}

// The completion tells whether this request survived the receiver's call: deletion and resending
// both detach it. It must be checked before m_state, since this object may already be freed by
// then.
void CQXRequest::Received(CQXRequestDelegate* completion)
{
    if (m_pDelegate) {
        if (OwnerAbandoned()) {
            m_pDelegate = nullptr;  // the screen is closed: nobody to tell
        } else {
            m_pDelegate->onHttpRequestCompleted(this);
            // The receiver may have deleted, restarted or refused this request;
            // a refused one waits for its retry in the time-out event.
            if (completion->GetRequest() != this || m_state == kStateFailed)
                return;
        }
    }
    if (m_autoRelease)
        delete this;
}

void CQXRequest::Receive(const std::string& reply)
{
    // There is no completion yet when a reply is handed in before any send.
    if (!m_pCompletion)
        m_pCompletion = new CQXRequestDelegate(this);
    // Kept through the call: the receiver may delete or resend this request,
    // which lets the completion go.
    CQXRequestDelegate* completion = m_pCompletion;
    completion->retain();
    m_reply = reply;
    m_state = kStateReceived;
    Received(completion);
    // Only the local pointer is used here, as Received may have deleted this request.
    completion->release();
}

void CQXRequest::Fail()
{
    m_state = kStateFailed;
    // The state becomes failed in any case; the time-out event needs a receiver, an owner still
    // held elsewhere, a request not in the background and an event manager.
    if (m_pDelegate && !OwnerAbandoned() && !m_background) {
        if (CRoundEventMgr* events = Singleton<CRoundEventMgr>::s_instance) {
            CTimeOutMsg* event = new CTimeOutMsg(E_ROUNDMSG_TIMEOUT);
            event->SetRequest(this);
            events->AddMsg(event);
        }
    }
}

void CQXRequest::RefuseReply()
{
    // Outside the received state the call does nothing. Within it, the failed state set by Fail
    // makes Received return without deleting the request.
    if (m_state != kStateReceived)
        return;
    m_reply.clear();
    Fail();
}

void CQXRequest::Complete(GXHttpResponse* response)
{
    // One line per transfer: where it went, its status and, when it failed, why.
    gx::extension::GXHttpRequest* http = response->getHttpRequest();
    std::string line;
    if (http && http->getTag()[0] != '\0')
        line = std::string(http->getTag()) + " completed, url:" + loggableURL(http->getUrl()) + ", ";
    line += "Response code: " + std::to_string(response->getResponseCode());
    if (!response->isSucceed())
        line += std::string(", response failed, error buffer: ") + response->getErrorBuffer();
    GXLog("%s", line.c_str());

    if (response->isSucceed()) {
        const std::vector<char>* body = response->getResponseData();
        // Built from the byte range, so zero bytes in the reply are kept. Receive may delete this
        // request, hence the return straight after it.
        Receive(std::string(body->begin(), body->end()));
        return;
    }

    Fail();
    // No retry is offered in these cases, so the owner is let go now. Clearing the pointer keeps
    // the destructor from releasing it a second time.
    if (OwnerAbandoned() || m_background) {
        if (m_pOwner)
            m_pOwner->release();
        m_pOwner = nullptr;
        m_pDelegate = nullptr;
    }
    // Without a receiver no time-out event carries it: nothing can restart it.
    if (m_autoRelease && !m_pDelegate)
        delete this;
}
