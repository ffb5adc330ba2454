#ifndef CLASSES_SCENE_SUBLAYER_ACTIVITY_CRAMENVIEW_H
#define CLASSES_SCENE_SUBLAYER_ACTIVITY_CRAMENVIEW_H

#include "Classes/scene/sublayer/CPlaceholderView.h"

// The ramen activity screen, which this version does not have.
class CRamenView : public CPlaceholderView {
public:
    CRamenView() : CPlaceholderView("CRamenView", E_RAMENVIEW, 324) {}
};

#endif
