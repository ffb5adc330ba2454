// Reads arbitrary bytes as the arena's list reply, as the arena screen does.
#include "Classes/scene/sublayer/arena/CArenaListView.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const CArenaListView::ListReply reply =
        CArenaListView::ParseListReply(std::string(reinterpret_cast<const char*>(data), size));
    // The order is the screen's: ascending ranks.
    for (size_t i = 1; i < reply.opponents.size(); ++i) {
        if (reply.opponents[i].rank < reply.opponents[i - 1].rank)
            __builtin_trap();
    }
    return 0;
}
