#ifndef CLASSES_SCENE_SUBLAYER_CGAMEBOOKLISTVIEW_H
#define CLASSES_SCENE_SUBLAYER_CGAMEBOOKLISTVIEW_H

#include "Classes/scene/sublayer/CPlaceholderView.h"

// The card book screen, until it is built.
class CGameBookListView : public CPlaceholderView {
public:
    CGameBookListView() : CPlaceholderView("CGameBookListView", E_GAMEBOOKLISTVIEW) {}
};

#endif
