#ifndef CLASSES_SCENE_SUBLAYER_CREINCARNATIONVIEW_H
#define CLASSES_SCENE_SUBLAYER_CREINCARNATIONVIEW_H

#include "Classes/scene/sublayer/CPlaceholderView.h"

// The reincarnation screen, until it is built.
class CReincarnationView : public CPlaceholderView {
public:
    CReincarnationView() : CPlaceholderView("CReincarnationView", E_REINCARNATIONVIEW) {}
};

#endif
