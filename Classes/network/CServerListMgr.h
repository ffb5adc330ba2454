#ifndef CLASSES_NETWORK_CSERVERLISTMGR_H
#define CLASSES_NETWORK_CSERVERLISTMGR_H

#include "gx/support/Singleton.h"

#include <string>

// The server list of the account server; so far only its notice page address.
class CServerListMgr : public Singleton<CServerListMgr> {
public:
    CServerListMgr() = default;

    // The server list's "noticeurl"; empty when there is none.
    const std::string& GetNoticeURL() const { return m_noticeUrl; }
    void SetNoticeURL(const char* url) { m_noticeUrl = url ? url : ""; }

private:
    std::string m_noticeUrl;
};

#endif
