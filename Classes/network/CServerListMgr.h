#ifndef CLASSES_NETWORK_CSERVERLISTMGR_H
#define CLASSES_NETWORK_CSERVERLISTMGR_H

#include "Classes/network/ServerConfig.h"
#include "Classes/network/ServerInfoData.h"
#include "gx/support/Singleton.h"

#include <string>
#include <vector>

// Where to connect before and during login: the base configuration
// ("baseconfig.json"), the game servers of the server list, the recently
// used servers (kept across launches in the setting "userlocal"), the
// chosen server and the notice page. Main thread only.
class CServerListMgr : public Singleton<CServerListMgr> {
public:
    // Replaces the origin (scheme, host and port) of every URL read from the
    // base configuration, so the game can be pointed at any server.
    static constexpr const char* kBaseURLVariable = "VELMORA_BASE_URL";

    CServerListMgr() = default;

    // Reads and applies "baseconfig.json" (found through the search paths);
    // a file that is missing or does not parse changes nothing.
    ServerConfig LoadServerConfig();

    ServerConfig GetServerConfig() const { return m_serverConfig; }
    std::string GetAreaUrl() const { return m_areaUrl; }
    // "VersionURL"; empty when the configuration has none.
    std::string GetVersionUrl() const { return m_versionUrl; }
    // "NoticeListURL", the server bulletins; empty when the configuration has none.
    std::string GetNoticeListUrl() const { return m_noticeListUrl; }
    // "server"."GroupID" when it is text; empty otherwise.
    std::string GetGroupID() const { return m_groupIdText; }

    // Appends to the server list, duplicates included.
    void AddData(const ServerInfoData& server);
    // Appends the servers, moved out of `servers`.
    void AddServers(std::vector<ServerInfoData>& servers);
    std::vector<ServerInfoData> GetServerList() const { return m_serverList; }
    std::vector<ServerInfoData> GetChacheList() const { return m_cacheList; }

    // The most recent server, else the first one recommended, else the one
    // with the highest id (the first of equals), else an empty one.
    ServerInfoData GetRecommendServer() const;
    // Puts the server at the head of the recently used list. The list is cut
    // to the limit before the insertion, so it holds up to limit + 1.
    void AddCacheData(const ServerInfoData& server);
    void ClearCacheData(const ServerInfoData& server);
    // Rebuilds the recently used list from "userlocal" and the server list;
    // ids no longer in the server list drop out.
    void PrecessCacheServer();
    // Writes the ids of the first entries (at most the limit) to "userlocal".
    void SaveCacheServer();

    void SetSelectConfig(const ServerInfoData& server) { m_selected = server; }
    ServerInfoData GetSelectConfig() const { return m_selected; }

    // The server list's "noticeurl"; empty when there is none.
    const std::string& GetNoticeURL() const { return m_noticeUrl; }
    void SetNoticeURL(const char* url) { m_noticeUrl = url ? url : ""; }

protected:
    std::vector<ServerInfoData> m_serverList;
    std::vector<ServerInfoData> m_cacheList;
    int m_cacheLimit = 2;
    ServerConfig m_serverConfig;
    // Nothing is recommended until the configuration names a value.
    int m_recommend = 0;
    std::string m_areaUrl;
    std::string m_versionUrl;
    std::string m_noticeListUrl;
    std::string m_groupIdText;
    ServerInfoData m_selected;
    std::string m_noticeUrl;
};

#endif
