#ifndef CLASSES_SCENE_SUBLAYER_CTOWERVIEW_H
#define CLASSES_SCENE_SUBLAYER_CTOWERVIEW_H

#include "Classes/scene/sublayer/CPlaceholderView.h"

// The tower screen, until it is built.
class CTowerView : public CPlaceholderView {
public:
    CTowerView() : CPlaceholderView("CTowerView", E_TOWERVIEW) {}
};

#endif
