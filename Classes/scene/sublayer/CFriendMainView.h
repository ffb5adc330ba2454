#ifndef CLASSES_SCENE_SUBLAYER_CFRIENDMAINVIEW_H
#define CLASSES_SCENE_SUBLAYER_CFRIENDMAINVIEW_H

#include "Classes/scene/sublayer/CPlaceholderView.h"

// The friends screen, which this version does not have.
class CFriendMainView : public CPlaceholderView {
public:
    CFriendMainView() : CPlaceholderView("CFriendMainView", E_FRIENDLISTVIEW, 320) {}
};

#endif
