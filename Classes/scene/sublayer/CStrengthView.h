#ifndef CLASSES_SCENE_SUBLAYER_CSTRENGTHVIEW_H
#define CLASSES_SCENE_SUBLAYER_CSTRENGTHVIEW_H

#include "Classes/scene/sublayer/CPlaceholderView.h"

// The star-stone strengthening screen, until it is built.
class CStrengthView : public CPlaceholderView {
public:
    CStrengthView() : CPlaceholderView("CStrengthView", E_STRENGTHVIEW) {}
};

#endif
