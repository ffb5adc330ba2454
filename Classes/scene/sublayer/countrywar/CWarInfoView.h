#ifndef CLASSES_SCENE_SUBLAYER_COUNTRYWAR_CWARINFOVIEW_H
#define CLASSES_SCENE_SUBLAYER_COUNTRYWAR_CWARINFOVIEW_H

#include "Classes/scene/sublayer/CPlaceholderView.h"

// The war tab of the country-war frame, until it is built: it opens inside the
// frame, so without a door of its own.
class CWarInfoView : public CPlaceholderView {
public:
    CWarInfoView() : CPlaceholderView("CWarInfoView", E_COUNTRYWARDEFAULT) { SetRunDoor(false); }
};

#endif
