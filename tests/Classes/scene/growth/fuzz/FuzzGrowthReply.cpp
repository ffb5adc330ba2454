// Reads arbitrary bytes as a strengthening and as a reincarnation reply,
// as the two screens read them.
#include "Classes/scene/sublayer/GrowthReply.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string body(reinterpret_cast<const char*>(data), size);
    const GrowthReply strength = GrowthReply::ReadStrength(body);
    const GrowthReply newlife = GrowthReply::ReadNewlife(body);
    return strength.outcome == GrowthReply::kDone && newlife.outcome != GrowthReply::kDone ? 1 : 0;
}
