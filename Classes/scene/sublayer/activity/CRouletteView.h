#ifndef CLASSES_SCENE_SUBLAYER_ACTIVITY_CROULETTEVIEW_H
#define CLASSES_SCENE_SUBLAYER_ACTIVITY_CROULETTEVIEW_H

#include "Classes/scene/sublayer/CPlaceholderView.h"

// The roulette screen, until it is built.
class CRouletteView : public CPlaceholderView {
public:
    CRouletteView() : CPlaceholderView("CRouletteView", E_ROULETTEVIEW) {}
};

#endif
