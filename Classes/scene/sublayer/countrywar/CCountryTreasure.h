#ifndef CLASSES_SCENE_SUBLAYER_COUNTRYWAR_CCOUNTRYTREASURE_H
#define CLASSES_SCENE_SUBLAYER_COUNTRYWAR_CCOUNTRYTREASURE_H

#include "Classes/scene/sublayer/CPlaceholderView.h"

// The country treasury screen, until it is built.
class CCountryTreasure : public CPlaceholderView {
public:
    CCountryTreasure() : CPlaceholderView("CCountryTreasure", E_COUNTRYTREASURE) {}
};

#endif
