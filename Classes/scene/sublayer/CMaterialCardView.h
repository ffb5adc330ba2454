#ifndef CLASSES_SCENE_SUBLAYER_CMATERIALCARDVIEW_H
#define CLASSES_SCENE_SUBLAYER_CMATERIALCARDVIEW_H

#include "Classes/scene/sublayer/ISubView.h"

class IGameCardBase;
class IUpgradeable;

// One cell of the upgrade grid: a card that may be eaten, with its name,
// level, picture, stars and the tick that shows it is chosen.
class CMaterialCardView : public ISubView {
public:
    // The view's tag inside its table cell.
    static constexpr int kTag = 110;

    // Reads the cell file at the parent size, fills it, unchosen.
    bool init() override;
    // Fills the cell for its card; again whenever the cell is reused.
    void InitUI();

    void SetCard(IGameCardBase* card) { m_card = card; }
    IGameCardBase* GetCard() const { return m_card; }
    void SetTarget(IUpgradeable* target) { m_target = target; }
    void SetKind(int kind) { m_kind = kind; }
    void SetIndex(int index) { m_index = index; }
    int GetIndex() const { return m_index; }
    bool IsChosen() const { return m_chosen; }
    // The flag and its tick.
    void SetChosen(bool chosen);

private:
    bool m_chosen = false;
    IGameCardBase* m_card = nullptr;   // the player model's
    IUpgradeable* m_target = nullptr;  // the player model's
    int m_kind = 0;
    int m_index = 0;
};

#endif
