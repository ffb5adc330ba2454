// Feeds arbitrary bodies, read as game-server replies, to one of the player
// model's readers over the model's test tables, handing each the element the
// game hands it. FUZZ_REPLY picks the reader:
//   1 the profile (login, main page and level-up: "user", read then updated)
//   2 the battle team ("ninjalist")
//   3 the mark fragments and merges (the root)
//   4 the recruit offers (the root)
//   5 a fight (adventure and arena fights: the root)
//   6 the adventure progress and chapters (the root)
// A reader that replaces what it reads ends, given the same reply twice,
// where it ended the first time.
#include "Classes/gameevent/CRoundEventMgr.h"
#include "Classes/gameobj/CActiveTeamMgr.h"
#include "Classes/gameobj/CFightResultData.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/CPlayerMarkFragmentsMgr.h"
#include "Classes/gameobj/CPlayerNinjaRecruitMgr.h"
#include "Classes/network/QXReply.h"
#include "tests/Classes/gameobj/fuzz/FuzzModelTables.h"
#include "tests/support/Singletons.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void fail(const char* message)
{
    std::fprintf(stderr, "%s\n", message);
    std::abort();
}

// What the model holds after a read, as far as it tells.
std::vector<int> state(CPlayerDataMgr& player)
{
    std::vector<int> counts;
    for (int type = 0; type < e_obj_count; ++type)
        counts.push_back(player.GetObjCount(type));
    const CProfileData* profile = player.GetPlayerInfoData();
    for (int value : {profile->m_level, profile->m_exp, profile->m_gold, profile->m_silver, profile->m_maxmembersize,
                      profile->m_normalchapterid, profile->m_normalroundid})
        counts.push_back(value);
    return counts;
}

// Reads the reply once; true when the reader ran.
bool read(pugi::xml_node root, CPlayerDataMgr& player, CFightResultData& fight)
{
    switch (FUZZ_REPLY) {
    case 1:
        player.InitPlayerDataFromXML(root.child("user"));
        player.UpdatePlayerDataFromXML(root.child("user"));
        return true;
    case 2:
        player.GetActiveTeam()->InitFromXML(root.child("ninjalist"));
        return true;
    case 3:
        CPlayerMarkFragmentsMgr::s_instance->InitPlayerMarksFromXMl(root);
        return true;
    case 4:
        CPlayerNinjaRecruitMgr::s_instance->InitPlayerNinjaRecruitFromXML(root);
        return true;
    case 5:
        fight.Clear();
        fight.InitFromXML(root);
        return true;
    default:
        player.InitRoundInfoFromXML(root);
        return true;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = [] {
        gxfuzz::loadModelTables(VELMORA_MODEL_TABLES "/model.bin");
        return true;
    }();
    (void)ready;
    CRoundEventMgr::s_instance = new CRoundEventMgr();
    CPlayerMarkFragmentsMgr::s_instance = new CPlayerMarkFragmentsMgr();
    CPlayerNinjaRecruitMgr::s_instance = new CPlayerNinjaRecruitMgr();
    CPlayerDataMgr::s_instance = new CPlayerDataMgr();
    {
        const QXReply reply(std::string(reinterpret_cast<const char*>(data), size));
        CFightResultData fight;
        CPlayerDataMgr& player = *CPlayerDataMgr::s_instance;
        if (reply.Root() && read(reply.Root(), player, fight)) {
            const std::vector<int> once = state(player);
            const size_t rounds = fight.GetFightRound().size();
            const int attack = fight.GetMyAttack();
            read(reply.Root(), player, fight);
            // The marks, a fight and the progress are replaced by each read.
            const bool replaces = FUZZ_REPLY == 3 || FUZZ_REPLY == 5 || FUZZ_REPLY == 6;
            if (replaces && (state(player) != once || fight.GetFightRound().size() != rounds ||
                             fight.GetMyAttack() != attack))
                fail("the same reply read twice leaves the model otherwise");
        }
    }
    gxtest::dropInstance(CPlayerDataMgr::s_instance);
    gxtest::dropInstance(CPlayerNinjaRecruitMgr::s_instance);
    gxtest::dropInstance(CPlayerMarkFragmentsMgr::s_instance);
    gxtest::dropInstance(CRoundEventMgr::s_instance);
    return 0;
}
