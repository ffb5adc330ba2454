#ifndef CLASSES_SCENE_SUBLAYER_CNOTICEVIEW_H
#define CLASSES_SCENE_SUBLAYER_CNOTICEVIEW_H

#include "Classes/scene/sublayer/CPlaceholderView.h"

// The notice screen, which this version does not have.
class CNoticeView : public CPlaceholderView {
public:
    CNoticeView() : CPlaceholderView("CNoticeView", E_INFORMATIONVIEW, 323) {}
};

#endif
