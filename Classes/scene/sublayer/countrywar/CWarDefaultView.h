#ifndef CLASSES_SCENE_SUBLAYER_COUNTRYWAR_CWARDEFAULTVIEW_H
#define CLASSES_SCENE_SUBLAYER_COUNTRYWAR_CWARDEFAULTVIEW_H

#include "Classes/scene/sublayer/CPlaceholderView.h"

// The country-war screen, until it is built.
class CWarDefaultView : public CPlaceholderView {
public:
    CWarDefaultView() : CPlaceholderView("CWarDefaultView", E_COUNTRYWARDEFAULT) {}
};

#endif
