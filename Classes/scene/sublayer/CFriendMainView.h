#ifndef CLASSES_SCENE_SUBLAYER_CFRIENDMAINVIEW_H
#define CLASSES_SCENE_SUBLAYER_CFRIENDMAINVIEW_H

#include "Classes/scene/sublayer/CPlaceholderView.h"

// The friends screen, until it is built.
class CFriendMainView : public CPlaceholderView {
public:
    CFriendMainView() : CPlaceholderView("CFriendMainView", E_FRIENDLISTVIEW) {}
};

#endif
