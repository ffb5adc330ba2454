#ifndef CLASSES_SCENE_SUBLAYER_CTOWERFLOORVIEW_H
#define CLASSES_SCENE_SUBLAYER_CTOWERFLOORVIEW_H

#include "Classes/scene/sublayer/CPlaceholderView.h"

// The tower floor screen, until it is built.
class CTowerFloorView : public CPlaceholderView {
public:
    CTowerFloorView() : CPlaceholderView("CTowerFloorView", E_TOWERFLOORVIEW) {}
};

#endif
