#ifndef CLASSES_GAMEOBJ_FIGHTREWARD_H
#define CLASSES_GAMEOBJ_FIGHTREWARD_H

#include "Classes/gameobj/CardNetData.h"

#include <cstdint>
#include <vector>

// One consumable of a reward.
struct DropProData {
    int32_t m_id = 0;  // the consumable's id: its 1-based position in the store's list
    int32_t m_count = 0;
};

// The reward of a fight, an activity or a gift pack, as its reply's
// "award" element gives it; CPlayerDataMgr::AddDataFromReward applies it.
struct FightReward {
    int32_t m_dropid = -1;     // the card list's drop id
    int32_t m_silver = 0;      // "coin"
    int32_t m_exp = 0;         // "exp"
    int32_t m_gold = 0;        // "cash"
    int32_t m_markchip = 0;    // "chip": the mark whose fragment is won, 0 for none
    int32_t m_bodyvalue = 0;   // "action": energy
    int32_t m_fightvalue = 0;  // "pk_action": PK points
    int32_t m_merit = 0;       // "merit"
    int32_t m_rewardtype = 0;  // the award's "type"
    std::vector<CardNetData> m_carddatas;
    std::vector<DropProData> m_prolist;

    void pushCard(const CardNetData& card) { m_carddatas.push_back(card); }
    void pushProp(const DropProData& prop) { m_prolist.push_back(prop); }
    int cardCount() const { return static_cast<int>(m_carddatas.size()); }
    int propCount() const { return static_cast<int>(m_prolist.size()); }
};

#endif
