#ifndef CLASSES_SCENE_SUBLAYER_CSTRENGTHVIEW_H
#define CLASSES_SCENE_SUBLAYER_CSTRENGTHVIEW_H

#include "Classes/scene/sublayer/CPlaceholderView.h"

class IUpgradeable;

// The star-stone strengthening screen, until it is built: it keeps the
// card it was opened for and its way back, and names them.
class CStrengthView : public CPlaceholderView {
public:
    CStrengthView() : CPlaceholderView("CStrengthView", E_STRENGTHVIEW) {}

    // With the click: a card chosen.
    void SetSelectedCard(IUpgradeable* card);
    void SetBackMenu(SUBMENUTYPE menu) { m_backMenu = menu; }
    IUpgradeable* GetSelectedCard() const { return m_card; }
    SUBMENUTYPE GetBackMenu() const { return m_backMenu; }

protected:
    std::string GetShownName() const override;

private:
    IUpgradeable* m_card = nullptr;  // the player model's
    SUBMENUTYPE m_backMenu = E_DEFAULTMENU;
};

#endif
