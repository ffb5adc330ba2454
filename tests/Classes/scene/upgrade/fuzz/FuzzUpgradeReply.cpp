// Reads arbitrary bytes as an upgrade's reply, as the upgrade run does
// before it applies the exp gained.
#include "Classes/scene/sublayer/CUpgradeProcessView.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    int exp = -1;
    const CUpgradeProcessView::Reply reply =
        CUpgradeProcessView::ReadReply(std::string(reinterpret_cast<const char*>(data), size), exp);
    if (reply == CUpgradeProcessView::Reply::Done && exp < 0)
        __builtin_trap();
    return 0;
}
