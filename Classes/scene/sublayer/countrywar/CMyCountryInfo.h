#ifndef CLASSES_SCENE_SUBLAYER_COUNTRYWAR_CMYCOUNTRYINFO_H
#define CLASSES_SCENE_SUBLAYER_COUNTRYWAR_CMYCOUNTRYINFO_H

#include "Classes/scene/sublayer/CPlaceholderView.h"

// The my-country tab of the country-war frame, until it is built: it opens inside the
// frame, so without a door of its own.
class CMyCountryInfo : public CPlaceholderView {
public:
    CMyCountryInfo() : CPlaceholderView("CMyCountryInfo", E_COUNTRYWARDEFAULT) { SetRunDoor(false); }
};

#endif
