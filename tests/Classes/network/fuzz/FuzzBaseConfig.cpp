// Feeds arbitrary files as "baseconfig.json" to CServerListMgr's
// LoadServerConfig, then keeps a list of servers and remembers the first
// through the recently used list, which the configuration's limit bounds.
#include "Classes/network/CServerListMgr.h"
#include "gx/platform/GXFileUtils.h"
#include "gx/platform/linux/GXFileUtilsIOS.h"
#include "tests/support/FuzzScratch.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = [] {
        gx::GXFileUtilsIOS::setBundleRoot(gxfuzz::Scratch::file(""));
        gx::GXFileUtilsIOS::setWritableRoot(gxfuzz::Scratch::file(""));
        return true;
    }();
    (void)ready;
    if (!gxfuzz::Scratch::write("baseconfig.json", data, size))
        return 0;
    gx::GXFileUtils::sharedFileUtils()->purgeCachedEntries();
    CServerListMgr servers;
    servers.LoadServerConfig();
    for (int id = 1; id <= 3; ++id) {
        ServerInfoData server;
        server.m_id = id;
        server.m_domain = "http://127.0.0.1:1";
        servers.AddData(server);
    }
    servers.AddCacheData(servers.GetServerList()[0]);
    if (servers.GetRecommendServer().m_id != 1) {
        std::fprintf(stderr, "the server just used is not the one recommended\n");
        std::abort();
    }
    return 0;
}
