#ifndef CLASSES_SCENE_SUBLAYER_ACTIVITY_CMONEYTREEVIEW_H
#define CLASSES_SCENE_SUBLAYER_ACTIVITY_CMONEYTREEVIEW_H

#include "Classes/scene/sublayer/CPlaceholderView.h"

// The money-tree screen, which this version does not have.
class CMoneyTreeView : public CPlaceholderView {
public:
    CMoneyTreeView() : CPlaceholderView("CMoneyTreeView", E_MONEYTREEVIEW, 325) {}
};

#endif
