#ifndef CLASSES_SCENE_SUBLAYER_CNOTICEVIEW_H
#define CLASSES_SCENE_SUBLAYER_CNOTICEVIEW_H

#include "Classes/scene/sublayer/CPlaceholderView.h"

// The notice screen, until it is built.
class CNoticeView : public CPlaceholderView {
public:
    CNoticeView() : CPlaceholderView("CNoticeView", E_INFORMATIONVIEW) {}
};

#endif
