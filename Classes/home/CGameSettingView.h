#ifndef CLASSES_HOME_CGAMESETTINGVIEW_H
#define CLASSES_HOME_CGAMESETTINGVIEW_H

#include "gx/base_nodes/GXNode.h"

// The settings dialog. Until it is built it has its member-centre button's
// handler only.
class CGameSettingView : public gx::GXNode {
public:
    // A new dialog, initialised and autoreleased; null when it fails.
    static CGameSettingView* create();

    // Opens the platform's member centre; the dialog stays.
    void onBtnUserCenter(gx::GXObject* sender, unsigned int event);
};

#endif
