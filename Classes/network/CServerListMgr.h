#ifndef CLASSES_NETWORK_CSERVERLISTMGR_H
#define CLASSES_NETWORK_CSERVERLISTMGR_H

#include "Classes/network/ServerConfig.h"
#include "Classes/network/ServerInfoData.h"
#include "gx/support/Singleton.h"

#include <string>

// Where to connect before and during login: so far the base configuration's
// server part and version URL, at their defaults, and the notice page.
class CServerListMgr : public Singleton<CServerListMgr> {
public:
    CServerListMgr() = default;

    ServerConfig GetServerConfig() const { return m_serverConfig; }
    // "VersionURL"; empty when the configuration has none.
    std::string GetVersionUrl() const { return m_versionUrl; }

    // The server list's "noticeurl"; empty when there is none.
    const std::string& GetNoticeURL() const { return m_noticeUrl; }
    void SetNoticeURL(const char* url) { m_noticeUrl = url ? url : ""; }

protected:
    ServerConfig m_serverConfig;
    std::string m_versionUrl;
    std::string m_noticeUrl;
};

#endif
