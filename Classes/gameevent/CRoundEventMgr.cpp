/*
 * Queues events for the screens and deletes each when it is popped, when the queue dies, or when
 * the request it names is destroyed. For that last case the queue watches requests for its whole
 * life.
 */
#include "Classes/gameevent/CRoundEventMgr.h"

#include "Classes/gameevent/CRoundMsg.h"
#include "Classes/network/CQXRequest.h"

CRoundEventMgr::CRoundEventMgr()
{
    CQXRequest::AddWatcher(this);
}

CRoundEventMgr::~CRoundEventMgr()
{
    CQXRequest::RemoveWatcher(this);
    for (CRoundMsg* message : m_messages)
        delete message;
}

void CRoundEventMgr::AddMsg(CRoundMsg* message)
{
    if (message)
        m_messages.push_back(message);
}

CRoundMsg* CRoundEventMgr::TopMsg() const
{
    return m_messages.empty() ? nullptr : m_messages.front();
}

void CRoundEventMgr::Pop()
{
    if (m_messages.empty())
        return;
    // A pointer got earlier from TopMsg is dangling after this.
    delete m_messages.front();
    m_messages.pop_front();
}

void CRoundEventMgr::OnRequestDestroyed(CQXRequest* request)
{
    for (auto it = m_messages.begin(); it != m_messages.end();) {
        auto* timeOut = (*it)->GetType() == E_ROUNDMSG_TIMEOUT ? dynamic_cast<CTimeOutMsg*>(*it) : nullptr;
        if (timeOut && timeOut->GetRequest() == request) {
            delete timeOut;
            // erase already returns the next event, so only the other branch advances.
            it = m_messages.erase(it);
        } else {
            ++it;
        }
    }
}
