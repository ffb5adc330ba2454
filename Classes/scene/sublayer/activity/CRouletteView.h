#ifndef CLASSES_SCENE_SUBLAYER_ACTIVITY_CROULETTEVIEW_H
#define CLASSES_SCENE_SUBLAYER_ACTIVITY_CROULETTEVIEW_H

#include "Classes/scene/sublayer/CPlaceholderView.h"

// The roulette screen, which this version does not have.
class CRouletteView : public CPlaceholderView {
public:
    CRouletteView() : CPlaceholderView("CRouletteView", E_ROULETTEVIEW, 326) {}
};

#endif
