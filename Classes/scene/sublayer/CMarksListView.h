#ifndef CLASSES_SCENE_SUBLAYER_CMARKSLISTVIEW_H
#define CLASSES_SCENE_SUBLAYER_CMARKSLISTVIEW_H

#include "Classes/scene/sublayer/CPlaceholderView.h"

// The mark list screen, until it is built.
class CMarksListView : public CPlaceholderView {
public:
    CMarksListView() : CPlaceholderView("CMarksListView", E_MARKLSTVIEW) {}
};

#endif
