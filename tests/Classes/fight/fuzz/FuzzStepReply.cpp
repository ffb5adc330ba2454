// Reads arbitrary bytes as an adventure step's reply: the fight, its teams,
// rounds and award, as the step screen hands it to the fight record.
#include "Classes/gameobj/CFightResultData.h"
#include "Classes/network/QXReply.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QXReply reply(std::string(reinterpret_cast<const char*>(data), size));
    CFightResultData fight;
    fight.SetFightType(0);
    fight.InitFromXML(reply.Root());
    return 0;
}
