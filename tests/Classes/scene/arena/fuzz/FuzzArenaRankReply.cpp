// Reads arbitrary bytes as the arena ranking's reply, as its dialog does.
#include "Classes/scene/sublayer/arena/CArenaRankDialogView.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CArenaRankDialogView::ParseRows(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
