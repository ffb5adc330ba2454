// Feeds arbitrary envelopes to SaveFileEncrypt::Uncrypt and arbitrary plain
// texts, enciphered, to the player model's three loaders. The first byte
// picks the target: 0 the envelope, 1 the cards, 2 the profile, 3 the team.
// A plain text that loads must save and load again to the same model.
#include "Classes/gameobj/CActiveTeamMgr.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/utils/SaveFileEncrypt.h"
#include "libs/io/src/ByteBuffer.h"
#include "tests/support/FuzzScratch.h"
#include "tests/support/FuzzWritableRoot.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

const char* const kSaveFiles[] = {"mydata.dat", "mydata1.dat", "mydata2.dat"};

void fail(const char* message)
{
    std::fprintf(stderr, "%s\n", message);
    std::abort();
}

std::vector<int> cardCounts(CPlayerDataMgr& player)
{
    std::vector<int> counts;
    for (int type = 0; type < e_obj_count; ++type) {
        counts.push_back(player.GetObjCount(type));
    }
    return counts;
}

std::string profileText(CPlayerDataMgr& player)
{
    const CProfileData* p = player.GetPlayerInfoData();
    std::string text = p->m_name;
    for (int value : {p->m_avatar, p->m_countrytype, p->m_level, p->m_exp, p->m_bodyvalue, p->m_gold, p->m_silver}) {
        text += " " + std::to_string(value);
    }
    for (int type = 0; type < e_con_typecount; ++type) {
        text += " " + std::to_string(player.GetConsumableCount(static_cast<ECONSUMABLETYPE>(type)));
    }
    return text;
}

// Loads with a fresh model; true when the file was accepted.
bool load(int target, CPlayerDataMgr& player)
{
    switch (target) {
    case 1: return player.LoadPlayerData();
    case 2: return player.loadInfoData();
    default: return player.loadTeamInfo();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    gxfuzz::useScratchAsWritableRoot();
    if (size == 0) {
        return 0;
    }
    const int target = data[0] % 4;
    for (const char* name : kSaveFiles) {
        std::remove(gxfuzz::Scratch::file(name).c_str());
    }
    if (target == 0) {
        if (!gxfuzz::Scratch::write("envelope.dat", data + 1, size - 1)) {
            return 0;
        }
        ByteBuffer out;
        if (SaveFileEncrypt::Uncrypt(gxfuzz::Scratch::file("envelope.dat").c_str(), out) &&
            (out.size() % 8 != 0 || out.size() + 8 != size - 1)) {
            fail("an accepted envelope gave a text of the wrong length");
        }
        return 0;
    }
    const std::string path = gxfuzz::Scratch::file(kSaveFiles[target - 1]);
    if (!SaveFileEncrypt::EncryptBytes(path.c_str(), data + 1, size - 1)) {
        return 0;
    }
    auto player = std::make_unique<CPlayerDataMgr>();
    // The team loads into the slots that exist.
    player->GetActiveTeam()->InitSize(CActiveTeamMgr::kMaxSlots);
    if (!load(target, *player)) {
        return 0;
    }
    const std::vector<int> counts = cardCounts(*player);
    const std::string profile = profileText(*player);
    if (!player->SavePlayerData()) {
        fail("a loaded model cannot be saved");
    }
    auto again = std::make_unique<CPlayerDataMgr>();
    again->GetActiveTeam()->InitSize(CActiveTeamMgr::kMaxSlots);
    if (!load(target, *again) || cardCounts(*again) != counts ||
        (target == 2 && profileText(*again) != profile)) {
        fail("a saved model does not load back the same");
    }
    return 0;
}
