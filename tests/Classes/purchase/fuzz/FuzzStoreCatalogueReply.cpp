// Reads arbitrary bytes as the store's catalogue reply, whole and as the
// consumables' list alone.
#include "Classes/purchase/CTradeMgr.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string body(reinterpret_cast<const char*>(data), size);
    CTradeMgr trade;
    trade.LoadShopInfo(1600, body);
    trade.LoadShopInfo(1601, body);
    return 0;
}
