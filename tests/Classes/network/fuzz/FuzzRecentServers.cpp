// Feeds arbitrary texts as the "userlocal" setting, the recently used
// servers, to CServerListMgr's PrecessCacheServer over a list of three
// servers. What it keeps are servers of the list, at most the limit (2).
#include "Classes/network/CServerListMgr.h"
#include "Classes/userdefault/CUserDefaultMgr.h"
#include "gx/platform/linux/GXFileUtilsIOS.h"
#include "tests/support/FuzzScratch.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static CUserDefaultMgr* const defaults = [] {
        gx::GXFileUtilsIOS::setWritableRoot(gxfuzz::Scratch::file(""));
        Singleton<CUserDefaultMgr>::s_instance = new CUserDefaultMgr();
        return Singleton<CUserDefaultMgr>::s_instance;
    }();
    defaults->SetStringForKey("userlocal", std::string(reinterpret_cast<const char*>(data), size));
    CServerListMgr servers;
    for (int id = 1; id <= 3; ++id) {
        ServerInfoData server;
        server.m_id = id;
        server.m_domain = "http://127.0.0.1:" + std::to_string(id);
        servers.AddData(server);
    }
    servers.PrecessCacheServer();
    const std::vector<ServerInfoData> recent = servers.GetChacheList();
    for (const ServerInfoData& entry : recent) {
        if (entry.m_id < 1 || entry.m_id > 3 || entry.m_domain.empty()) {
            std::fprintf(stderr, "a recently used server %d is not of the list\n", entry.m_id);
            std::abort();
        }
    }
    if (recent.size() > 2) {
        std::fprintf(stderr, "%zu recently used servers kept past the limit of 2\n", recent.size());
        std::abort();
    }
    servers.SaveCacheServer();
    return 0;
}
