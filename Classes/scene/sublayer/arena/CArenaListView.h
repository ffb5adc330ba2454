#ifndef CLASSES_SCENE_SUBLAYER_ARENA_CARENALISTVIEW_H
#define CLASSES_SCENE_SUBLAYER_ARENA_CARENALISTVIEW_H

#include "Classes/scene/sublayer/CPlaceholderView.h"

// The arena list screen, until it is built.
class CArenaListView : public CPlaceholderView {
public:
    CArenaListView() : CPlaceholderView("CArenaListView", E_ARENAVIEW) {}
};

#endif
