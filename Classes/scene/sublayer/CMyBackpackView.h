#ifndef CLASSES_SCENE_SUBLAYER_CMYBACKPACKVIEW_H
#define CLASSES_SCENE_SUBLAYER_CMYBACKPACKVIEW_H

#include "Classes/scene/sublayer/CPlaceholderView.h"

// The backpack screen, until it is built.
class CMyBackpackView : public CPlaceholderView {
public:
    CMyBackpackView() : CPlaceholderView("CMyBackpackView", E_BACKPACKVIEW) {}

    // The tab (card kind) it opens on.
    void SetViewType(int kind) { m_viewType = kind; }
    int GetViewType() const { return m_viewType; }

private:
    int m_viewType = 0;
};

#endif
