// Reads arbitrary bytes as the server-list reply, as the boot screen does.
#include "Classes/launch/CLoadScene.h"
#include "Classes/network/CServerListMgr.h"
#include "tests/support/FuzzWritableRoot.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    gxfuzz::useScratchAsWritableRoot();
    CServerListMgr servers;
    Singleton<CServerListMgr>::s_instance = &servers;
    CLoadScene::ReadServerList(std::string(reinterpret_cast<const char*>(data), size));
    Singleton<CServerListMgr>::s_instance = nullptr;
    return 0;
}
