#ifndef CLASSES_SCENE_SUBLAYER_CFIGHTLISTVIEW_H
#define CLASSES_SCENE_SUBLAYER_CFIGHTLISTVIEW_H

#include "Classes/scene/sublayer/CPlaceholderView.h"

// The duel list screen, until it is built.
class CFightListView : public CPlaceholderView {
public:
    CFightListView() : CPlaceholderView("CFightListView", E_FIGHTLISTEVIEW) {}
};

#endif
