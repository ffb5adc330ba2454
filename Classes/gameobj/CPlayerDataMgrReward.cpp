// Rewards of fights, activities and gift packs applied to the player model.
#include "Classes/gameobj/CPlayerDataMgr.h"

#include "Classes/gameobj/CPlayerMarkFragmentsMgr.h"
#include "Classes/gameobj/CardTables.h"
#include "Classes/gameobj/FightReward.h"
#include "Classes/purchase/CTradeMgr.h"

#include <cstdint>

using cardtables::SaturatedAdd;

namespace {

// A held count moved by a signed amount, kept within the unsigned 32 bits.
uint32_t movedCount(uint32_t count, int32_t amount)
{
    const int64_t moved = static_cast<int64_t>(count) + amount;
    if (moved < 0) {
        return 0;
    }
    return moved > static_cast<int64_t>(UINT32_MAX) ? UINT32_MAX : static_cast<uint32_t>(moved);
}

}  // namespace

void CPlayerDataMgr::AddDataFromReward(const FightReward& reward)
{
    // Plain additions: no caps, no check against negative results.
    m_profile.m_silver = SaturatedAdd(m_profile.m_silver, reward.m_silver);
    m_profile.m_gold = SaturatedAdd(m_profile.m_gold, reward.m_gold);
    m_profile.m_bodyvalue = SaturatedAdd(m_profile.m_bodyvalue, reward.m_bodyvalue);
    m_profile.m_fightcount = SaturatedAdd(m_profile.m_fightcount, reward.m_fightvalue);
    // A level-up here replaces the energy and PK points just summed.
    AddExp(reward.m_exp);
    AddMerit(reward.m_merit);
    if (reward.m_markchip != 0 && CPlayerMarkFragmentsMgr::s_instance != nullptr) {
        CPlayerMarkFragmentsMgr::s_instance->AddFragment(reward.m_markchip);
    }
    for (const CardNetData& card : reward.m_carddatas) {
        AddObjFromNetCardData(card);
    }
    CTradeMgr* const store = CTradeMgr::s_instance;
    if (store == nullptr) {
        return;
    }
    for (const DropProData& prop : reward.m_prolist) {
        // Consumable n sits at position n - 1 of the store's list.
        const int64_t index = static_cast<int64_t>(prop.m_id) - 1;
        if (index < 0 || index >= store->GetConsumCount()) {
            continue;
        }
        ConsumeInfo info;
        store->GetConsum(static_cast<int>(index), info);
        info.m_bagnum = movedCount(info.m_bagnum, prop.m_count);
        store->SetConsum(static_cast<int>(index), info);
    }
}
