#ifndef CLASSES_SCENE_SUBLAYER_CLISTLEVELVIEW_H
#define CLASSES_SCENE_SUBLAYER_CLISTLEVELVIEW_H

#include "Classes/scene/sublayer/CPlaceholderView.h"

// The chapter and level list, until it is built.
class CListLevelView : public CPlaceholderView {
public:
    CListLevelView() : CPlaceholderView("CListLevelView", E_GAMELEVELLIST) {}
    // Shows the chapters again; nothing to show yet.
    void ReFreshRoundInfo() {}
};

#endif
