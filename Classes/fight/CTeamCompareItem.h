#ifndef CLASSES_FIGHT_CTEAMCOMPAREITEM_H
#define CLASSES_FIGHT_CTEAMCOMPAREITEM_H

#include "Classes/gameobj/FightNinjaData.h"
#include "Classes/scene/sublayer/ISubView.h"

#include <cstdint>
#include <string>
#include <vector>

// One row of the team comparison: the player's and the opponent's ninja at
// the same position of their fight line-ups; a side without a ninja there
// is hidden.
class CTeamCompareItem : public ISubView {
public:
    // The tag of the item in its table cell.
    static constexpr int kTag = 100;

    // Set before init, or before InitUI when the row is reused.
    void SetItemSize(const gx::GXSize& size) { m_itemSize = size; }
    void SetIndex(int index) { m_index = index; }
    void SetNinjas(std::vector<FightNinjaData> mine, std::vector<FightNinjaData> enemies);

    using gx::GXLayer::init;
    bool init() override;
    void InitUI();

    int GetIndex() const { return m_index; }

private:
    // The player's side when `mine`, else the opponent's.
    void fillSide(const std::vector<FightNinjaData>& ninjas, bool mine);

    gx::GXSize m_itemSize;
    int32_t m_index = -1;
    std::vector<FightNinjaData> m_myNinjas;
    std::vector<FightNinjaData> m_enemyNinjas;
};

#endif
