#ifndef CLASSES_SCENE_SUBLAYER_CMESSAGELISTVIEW_H
#define CLASSES_SCENE_SUBLAYER_CMESSAGELISTVIEW_H

#include "Classes/scene/sublayer/CPlaceholderView.h"

// The message list screen, which this version does not have.
class CMessageListView : public CPlaceholderView {
public:
    CMessageListView() : CPlaceholderView("CMessageListView", E_MSGLLSTVIEW, 321) {}
};

#endif
