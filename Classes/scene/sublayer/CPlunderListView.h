#ifndef CLASSES_SCENE_SUBLAYER_CPLUNDERLISTVIEW_H
#define CLASSES_SCENE_SUBLAYER_CPLUNDERLISTVIEW_H

#include "Classes/scene/sublayer/CPlaceholderView.h"

// The plunder list screen, until it is built.
class CPlunderListView : public CPlaceholderView {
public:
    CPlunderListView() : CPlaceholderView("CPlunderListView", E_PLUNDERLISTVIEW) {}
};

#endif
