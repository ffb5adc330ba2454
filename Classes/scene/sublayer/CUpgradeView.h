#ifndef CLASSES_SCENE_SUBLAYER_CUPGRADEVIEW_H
#define CLASSES_SCENE_SUBLAYER_CUPGRADEVIEW_H

#include "Classes/scene/sublayer/CPlaceholderView.h"

// The card upgrade screen, until it is built.
class CUpgradeView : public CPlaceholderView {
public:
    CUpgradeView() : CPlaceholderView("CUpgradeView", E_UPGRADEVIEW) {}
};

#endif
