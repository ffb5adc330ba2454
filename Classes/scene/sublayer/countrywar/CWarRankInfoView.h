#ifndef CLASSES_SCENE_SUBLAYER_COUNTRYWAR_CWARRANKINFOVIEW_H
#define CLASSES_SCENE_SUBLAYER_COUNTRYWAR_CWARRANKINFOVIEW_H

#include "Classes/scene/sublayer/CPlaceholderView.h"

// The rank tab of the country-war frame, until it is built: it opens inside the
// frame, so without a door of its own.
class CWarRankInfoView : public CPlaceholderView {
public:
    CWarRankInfoView() : CPlaceholderView("CWarRankInfoView", E_COUNTRYWARDEFAULT) { SetRunDoor(false); }
};

#endif
