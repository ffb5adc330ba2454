#ifndef CLASSES_SCENE_SUBLAYER_CMYGROUPVIEW_H
#define CLASSES_SCENE_SUBLAYER_CMYGROUPVIEW_H

#include "Classes/scene/sublayer/CPlaceholderView.h"

// The battle-team screen, until it is built.
class CMyGroupView : public CPlaceholderView {
public:
    CMyGroupView() : CPlaceholderView("CMyGroupView", E_GAMEGROUPVIEW) {}
};

#endif
