#ifndef CLASSES_SCENE_SUBLAYER_CSTRENGTHVIEW_H
#define CLASSES_SCENE_SUBLAYER_CSTRENGTHVIEW_H

#include "Classes/scene/sublayer/CPlaceholderView.h"

// The star-stone strengthening screen, until it is built. It records the
// stone it was opened with (7 small, 8 big; 0 none) and the screen type its
// back button returns to (-1: none given).
class CStrengthView : public CPlaceholderView {
public:
    CStrengthView() : CPlaceholderView("CStrengthView", E_STRENGTHVIEW) {}

    void SetSelectedStone(int stone) { m_selectedStone = stone; }
    int GetSelectedStone() const { return m_selectedStone; }
    void SetBackMenu(int type) { m_backMenu = type; }
    int GetBackMenu() const { return m_backMenu; }

private:
    int m_selectedStone = 0;
    int m_backMenu = -1;
};

#endif
