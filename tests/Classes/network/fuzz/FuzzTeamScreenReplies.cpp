// Reads arbitrary bytes as a reply to the team list, a team change or a gear
// removal, as the team screen and its rows read them, over the model's test
// tables and a player holding the team fixtures' cards: readable or not,
// taken or not, the code and message, and the battle team applied.
#include "Classes/gameobj/CActiveTeamMgr.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/network/CTeamReply.h"
#include "Classes/network/QXReply.h"
#include "tests/Classes/gameobj/fuzz/FuzzModelTables.h"
#include "tests/support/Singletons.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string bagText()
{
    std::ifstream in(VELMORA_CARD_REPLIES "/bag.xml");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string bag = [] {
        gxfuzz::loadModelTables(VELMORA_MODEL_TABLES "/model.bin");
        return bagText();
    }();
    CPlayerDataMgr::s_instance = new CPlayerDataMgr();
    {
        CPlayerDataMgr& player = *CPlayerDataMgr::s_instance;
        pugi::xml_document cards;
        const pugi::xml_node root = QXReply::ParseRoot(cards, bag);
        for (pugi::xml_node card = root.child("card"); card; card = card.next_sibling("card"))
            player.AddObjFromXML(card);
        player.GetActiveTeam()->InitSize(4);
        const CTeamReply reply(std::string(reinterpret_cast<const char*>(data), size));
        if (reply.IsReadable()) {
            (void)reply.Code();
            (void)reply.Message();
            if (reply.IsTaken())
                reply.ApplyTo(*player.GetActiveTeam());
        }
    }
    gxtest::dropInstance(CPlayerDataMgr::s_instance);
    return 0;
}
