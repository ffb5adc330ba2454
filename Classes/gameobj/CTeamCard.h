#ifndef CLASSES_GAMEOBJ_CTEAMCARD_H
#define CLASSES_GAMEOBJ_CTEAMCARD_H

#include "Classes/gameobj/ISerializable.h"

#include <cstdint>
#include <vector>

class IGameCardBase;
#include <pugixml.hpp>

// Card positions inside a battle-team slot.
enum E_TEAM_CARD_INDEX {
    e_team_weapon = 0,
    e_team_armor = 1,
    e_team_accessory = 2,
    e_team_mark = 3,
    e_team_ninjutsu1 = 4,  // to e_team_ninjutsu1 + 3
    e_team_ninja = 8,
    e_team_card_count = 9
};

// One battle-team slot: the unique ids of the ninja and what it wears, the
// slot's stat ranges and its ninja combinations, as the server computed
// them. The cards themselves stay in the player model's lists.
class CTeamCard : public ISerializable {
public:
    // Fills the slot from a "ninja" element. Each card that leaves the slot
    // is released (not in use, no position) before the new one is taken (in
    // use at its index), so an unchanged id keeps its card in use. Null
    // reads nothing.
    void InitFromXml(pugi::xml_node ninja);

    // The card of that index (0 to 8); null when empty or unknown.
    IGameCardBase* GetCard(int index) const;
    // Marks every card the slot holds in use at its index.
    void ClaimCards() const;

    int GetAttackMin() const { return m_attackLow; }
    int GetAttackMax() const { return m_attackHigh; }
    int GetDefenseMin() const { return m_defenseLow; }
    int GetDefenseMax() const { return m_defenseHigh; }
    int GetChakraMin() const { return m_chakraLow; }
    int GetChakraMax() const { return m_chakraHigh; }

    bool HasNinja() const { return m_cardIds[e_team_ninja] != 0; }
    int GetCombinCount() const { return static_cast<int>(m_combins.size()); }
    std::vector<int32_t> GetCombin() const { return m_combins; }
    std::vector<int32_t> GetReadyCombin() const { return m_readyCombins; }

    // The nine ids, weapon first, ninja last; reading past the data gives 0.
    void OutPutBuffer(ByteBuffer& buffer) override;
    void InitFromBuffer(ByteBuffer& buffer) override;

private:
    int32_t m_cardIds[e_team_card_count] = {};
    int32_t m_attackLow = 0;
    int32_t m_attackHigh = 0;
    int32_t m_defenseLow = 0;
    int32_t m_defenseHigh = 0;
    int32_t m_chakraLow = 0;
    int32_t m_chakraHigh = 0;
    std::vector<int32_t> m_combins;       // active combination ids
    std::vector<int32_t> m_readyCombins;  // combinations close to completion
};

#endif
