#ifndef CLASSES_FIGHT_FIGHTTABLEVIEW_H
#define CLASSES_FIGHT_FIGHTTABLEVIEW_H

#include "Classes/gameobj/FightNinjaData.h"
#include "Classes/gameobj/FightRoundData.h"
#include "extensions/GUI/GXScrollView/GXTableView.h"
#include "gx/layers_scenes_transitions_nodes/GXLayer.h"

#include <vector>

class CNewFightCardView;

namespace gx {
namespace extension {
class GXBAnimationManagerDelegate;
}
}  // namespace gx

// One team of the fight replay as a horizontal strip of cards that only
// code moves: two empty slots, the ninjas, three empty slots. The front
// card takes part in the round; after each fall the strip scrolls on by
// one cell and the next card comes to the front.
class FightTableView : public gx::GXLayer,
                       public gx::extension::GXTableViewDataSource,
                       public gx::extension::GXTableViewDelegate {
public:
    // Tag of the card in its cell, and of a bob of the shake.
    static constexpr int kCardTag = 100;
    static constexpr int kShakeTag = 245;

    ~FightTableView() override = default;

    bool init() override;
    void SetData(const std::vector<FightNinjaData>& ninjas);
    void InitUI();
    void ShowMoveOut();
    // One bob of the card, again while shaking.
    void Shake(gx::GXNode* card);
    // The fall of the front card: marked dead and rebuilt grey, then one
    // cell's scroll over 0.3 s. A front on the list's last entry is left.
    void ApplyFall();

    // The front card, or null while its cell is not there.
    CNewFightCardView* GetFrontCard();
    void SetListNode(gx::GXNode* node) { m_listNode = node; }
    void SetCellSize(const gx::GXSize& size) { m_cellSize = size; }
    void SetSide(int side) { m_side = side; }
    int GetSide() const { return m_side; }
    void SetMyFightType(int type) { m_myFightType = type; }
    void SetAnimDelegate(gx::extension::GXBAnimationManagerDelegate* delegate) { m_animDelegate = delegate; }
    void SetRound(const FightRoundData& round) { m_round = round; }
    void SetShaking(bool shaking) { m_shaking = shaking; }
    bool IsShaking() const { return m_shaking; }
    int GetFrontIndex() const { return m_frontIndex; }
    int GetFallenCount() const { return m_fallenCount; }
    const std::vector<FightNinjaData>& GetNinjas() const { return m_ninjas; }
    gx::extension::GXTableView* GetTableView() const { return m_tableView; }

    gx::GXSize cellSizeForTable(gx::extension::GXTableView* table) override;
    gx::extension::GXTableViewCell* tableCellAtIndex(gx::extension::GXTableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(gx::extension::GXTableView* table) override;
    void tableCellTouched(gx::extension::GXTableView* table, gx::extension::GXTableViewCell* cell,
                          const gx::GXPoint& location) override;
    void scrollViewDidScroll(gx::extension::GXScrollView* view) override;
    void scrollViewDidEvent(gx::extension::GXScrollView* view) override;
    void scrollViewDidZoom(gx::extension::GXScrollView* view) override;

private:
    void takeFront(bool rebuild);
    void bob(gx::GXNode* card);

    gx::extension::GXTableView* m_tableView = nullptr;            // a child
    gx::extension::GXTableViewCell* m_frontCell = nullptr;        // owned by the table view
    gx::extension::GXBAnimationManagerDelegate* m_animDelegate = nullptr;
    gx::GXNode* m_listNode = nullptr;
    gx::GXSize m_cellSize;
    std::vector<FightNinjaData> m_ninjas;
    int m_side = 0;
    int m_frontIndex = 2;
    int m_fallenCount = 0;
    FightRoundData m_round;
    int m_myFightType = 0;
    bool m_shaking = false;
    bool m_placing = false;  // no cells while the strip is being put where it starts
};

#endif
