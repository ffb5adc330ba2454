/*
 * Reads the base configuration, gathers the game servers and keeps the recently used ones, which
 * are stored as a JSON list of ids only. LoadServerConfig comes first, because it sets the limit
 * and the recommended value that the list methods work with. PrecessCacheServer then needs a
 * filled server list, since it looks up each saved id there to regain the name and domain.
 * AddCacheData changes the list in memory only, so SaveCacheServer has to follow for the change to
 * outlast the process.
 */
#include "Classes/network/CServerListMgr.h"

#include "Classes/userdefault/CUserDefaultMgr.h"
#include "Classes/utils/BundleFile.h"

#include <json/json.h>

#include <algorithm>
#include <cstdlib>  // Required for: getenv()
#include <iterator>
#include <memory>
#include <utility>

namespace {

constexpr const char* kConfigFile = "baseconfig.json";
constexpr const char* kRecentKey = "userlocal";

// Parses without comments; false, never an exception, on bad text.
bool parseJson(const std::string& text, Json::Value* root)
{
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    return reader->parse(text.data(), text.data() + text.size(), root, &errors);
}

// A value of another type, or a number beyond 32 bits, reads as missing.
int numberOf(const Json::Value& object, const char* key)
{
    // A missing key yields a null value here, which is no integer and so gives 0. The lookup by
    // key is valid only on an object, which is why LoadServerConfig checks the types of the root
    // and of "server" before it calls this.
    const Json::Value& value = object[key];
    return value.isInt() ? value.asInt() : 0;
}

std::string textOf(const Json::Value& object, const char* key)
{
    const Json::Value& value = object[key];
    return value.isString() ? value.asString() : std::string();
}

// The setting's origin in place of the URL's scheme, host and port.
std::string rebased(const std::string& url)
{
    const char* base = std::getenv(CServerListMgr::kBaseURLVariable);
    if (!base || !*base || url.empty())
        return url;
    const size_t scheme = url.find("://");
    if (scheme == std::string::npos)
        return url;
    // The search starts 3 characters on, behind "://", so that those slashes are not taken for the
    // path. What is found from there on, be it path, query or fragment, is kept. Slashes at the
    // end of the setting are dropped below, or they would double the one that begins the path.
    const size_t path = url.find_first_of("/?#", scheme + 3);
    std::string origin = base;
    while (!origin.empty() && origin.back() == '/')
        origin.pop_back();
    return origin + (path == std::string::npos ? std::string() : url.substr(path));
}

std::string readRecentSetting()
{
    if (CUserDefaultMgr* defaults = Singleton<CUserDefaultMgr>::s_instance)
        return defaults->GetStringForKey(kRecentKey, "");
    return CUserDefaultMgr().GetStringForKey(kRecentKey, "");
}

void writeRecentSetting(const std::string& text)
{
    if (CUserDefaultMgr* defaults = Singleton<CUserDefaultMgr>::s_instance)
        defaults->SetStringForKey(kRecentKey, text);
    else
        CUserDefaultMgr().SetStringForKey(kRecentKey, text);
}

}  // namespace

ServerConfig CServerListMgr::LoadServerConfig()
{
    const std::string text = ReadBundleFile(kConfigFile);
    Json::Value root;
    if (text.empty() || !parseJson(text, &root) || !root.isObject())
        return m_serverConfig;
    // A missing "server" reads as one without keys; one of another type is no configuration.
    const Json::Value server = root.get("server", Json::Value(Json::objectValue));
    if (!server.isObject())
        return m_serverConfig;

    // From here on a missing key overwrites the old value with empty text or 0: m_cmd and
    // m_platform do not keep their default of 1, nor the cache limit its 2. Only the two URLs
    // guarded by isMember below keep what an earlier load gave them.
    m_serverConfig.m_url = rebased(textOf(server, "url"));
    m_serverConfig.m_cgi = textOf(server, "cgi");
    m_serverConfig.m_cmd = numberOf(server, "cmd");
    m_serverConfig.m_platform = numberOf(server, "Pt");
    m_serverConfig.m_groupid = numberOf(server, "GroupID");
    m_cacheLimit = numberOf(root, "localCache");
    m_recommend = numberOf(root, "Recommend");
    m_areaUrl = rebased(textOf(root, "AreaUrl"));
    // The same key as m_groupid above, read as text: a JSON number fills only m_groupid, a string
    // only this one.
    m_groupIdText = textOf(server, "GroupID");
    if (root.isMember("VersionURL"))
        m_versionUrl = rebased(textOf(root, "VersionURL"));
    if (root.isMember("NoticeListURL"))
        m_noticeListUrl = rebased(textOf(root, "NoticeListURL"));
    return m_serverConfig;
}

void CServerListMgr::AddData(const ServerInfoData& server)
{
    m_serverList.push_back(server);
}

void CServerListMgr::AddServers(std::vector<ServerInfoData>& servers)
{
    m_serverList.reserve(m_serverList.size() + servers.size());
    // Moves the elements, not the vector: `servers` keeps its size, but the contents of its
    // entries are unspecified afterwards.
    std::move(servers.begin(), servers.end(), std::back_inserter(m_serverList));
}

ServerInfoData CServerListMgr::GetRecommendServer() const
{
    if (!m_cacheList.empty())
        return m_cacheList.front();
    for (const ServerInfoData& server : m_serverList) {
        if (server.m_para1 == m_recommend)
            return server;
    }
    const ServerInfoData* highest = nullptr;
    for (const ServerInfoData& server : m_serverList) {
        // The null check takes the first server whatever its id, so negative ids work too.
        if (!highest || server.m_id > highest->m_id)
            highest = &server;
    }
    return highest ? *highest : ServerInfoData();
}

void CServerListMgr::AddCacheData(const ServerInfoData& server)
{
    // With limit 2 and the list 5, 7, 9, adding 8 first cuts it to 5, 7 and ends with 8, 5, 7. A
    // limit of 0 skips the cut, and a negative one empties the list before the insertion.
    if (m_cacheLimit != 0 && m_cacheList.size() > static_cast<size_t>(std::max(m_cacheLimit, 0)))
        m_cacheList.resize(static_cast<size_t>(std::max(m_cacheLimit, 0)));
    auto same = std::find_if(m_cacheList.begin(), m_cacheList.end(),
                             [&](const ServerInfoData& entry) { return entry.m_id == server.m_id; });
    // Removing the older entry of the same id keeps ids unique and moves a server used again to
    // the front.
    if (same != m_cacheList.end())
        m_cacheList.erase(same);
    m_cacheList.insert(m_cacheList.begin(), server);
}

void CServerListMgr::ClearCacheData(const ServerInfoData&)
{
    // Empties the whole list, whichever server is passed.
    m_cacheList.clear();
}

void CServerListMgr::PrecessCacheServer()
{
    m_cacheList.clear();
    Json::Value root;
    const std::string text = readRecentSetting();
    if (!text.empty() && parseJson(text, &root) && root.isObject()) {
        const Json::Value& ids = root["servers"];
        if (ids.isArray()) {
            const size_t limit = static_cast<size_t>(std::max(m_cacheLimit, 0));
            // The limit bounds the positions looked at as well as the entries kept, so a skipped
            // value uses up a place: with limit 2, an array of "a", 4, 6 restores only 4.
            for (Json::ArrayIndex i = 0; i < ids.size() && i < limit && m_cacheList.size() < limit; ++i) {
                if (!ids[i].isInt())
                    continue;  // only numbers are server ids
                ServerInfoData entry;
                entry.m_id = ids[i].asInt();
                m_cacheList.push_back(entry);
            }
        }
    }
    // Where the server list repeats an id, the last server with it wins, as each match overwrites
    // the entry.
    for (const ServerInfoData& server : m_serverList) {
        for (ServerInfoData& entry : m_cacheList) {
            if (entry.m_id == server.m_id)
                entry = server;
        }
    }
    // An entry made from a bare id has no domain until the loop above finds its server, so an
    // empty domain marks the ids that were not found. A listed server that has no domain is
    // dropped as well.
    m_cacheList.erase(std::remove_if(m_cacheList.begin(), m_cacheList.end(),
                                     [](const ServerInfoData& entry) { return entry.m_domain.empty(); }),
                      m_cacheList.end());
}

void CServerListMgr::SaveCacheServer()
{
    Json::Value ids(Json::arrayValue);
    const size_t limit = static_cast<size_t>(std::max(m_cacheLimit, 0));
    // The list may be one longer than the limit: 8, 5, 7 with limit 2 is saved as 8, 5. A limit of
    // 0 or less writes an empty array.
    for (size_t i = 0; i < m_cacheList.size() && i < limit; ++i)
        ids.append(m_cacheList[i].m_id);
    Json::Value root(Json::objectValue);
    root["servers"] = ids;
    Json::StyledWriter writer;
    writeRecentSetting(writer.write(root));
}
