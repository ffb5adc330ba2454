// Reads arbitrary bytes as the cards reply of the sign-in: each "card" of
// the root makes its card in a fresh player model.
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/network/QXReply.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QXReply reply(std::string(reinterpret_cast<const char*>(data), size));
    CPlayerDataMgr player;
    for (pugi::xml_node card = reply.Root().child("card"); card; card = card.next_sibling("card"))
        player.AddObjFromXML(card);
    return 0;
}
