// Reads arbitrary bytes as a plunder or duel page, or a nick search's hit:
// every "user" of the list, and the root's first one, into both records.
#include "Classes/network/QXReply.h"
#include "Classes/scene/sublayer/CFightData.h"
#include "Classes/scene/sublayer/CPlunderData.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QXReply reply(std::string(reinterpret_cast<const char*>(data), size));
    const pugi::xml_node root = reply.Root();
    for (pugi::xml_node user = root.child("userlist").child("user"); user; user = user.next_sibling("user")) {
        const CPlunderData plunder = CPlunderData::FromXML(user);
        const CFightData duel = CFightData::FromXML(user);
        if (plunder.m_nick.size() != duel.m_nick.size())
            __builtin_trap();
    }
    CFightData::FromXML(root.child("user"));
    return 0;
}
