#ifndef CLASSES_SCENE_SUBLAYER_CUPGRADEVIEW_H
#define CLASSES_SCENE_SUBLAYER_CUPGRADEVIEW_H

#include "Classes/scene/sublayer/CPlaceholderView.h"

class IUpgradeable;

// The card upgrade screen, until it is built: it keeps the card it was
// opened for and its way back, and names them.
class CUpgradeView : public CPlaceholderView {
public:
    CUpgradeView() : CPlaceholderView("CUpgradeView", E_UPGRADEVIEW) {}

    void SetUpgradeCard(IUpgradeable* card, int kind);
    void SetBackMenu(SUBMENUTYPE menu) { m_backMenu = menu; }
    IUpgradeable* GetUpgradeCard() const { return m_card; }
    int GetKind() const { return m_kind; }
    SUBMENUTYPE GetBackMenu() const { return m_backMenu; }

protected:
    std::string GetShownName() const override;

private:
    IUpgradeable* m_card = nullptr;  // the player model's
    int m_kind = 0;
    SUBMENUTYPE m_backMenu = E_DEFAULTMENU;
};

#endif
