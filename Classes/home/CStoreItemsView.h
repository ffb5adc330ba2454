#ifndef CLASSES_HOME_CSTOREITEMSVIEW_H
#define CLASSES_HOME_CSTOREITEMSVIEW_H

#include "Classes/scene/sublayer/CPlaceholderView.h"

// The store screen, until it is built.
class CStoreItemsView : public CPlaceholderView {
public:
    CStoreItemsView() : CPlaceholderView("CStoreItemsView", E_STOREITEMSVIEW) {}
};

#endif
