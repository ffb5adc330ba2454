#ifndef CLASSES_SCENE_DLG_CMODALCLICKONCELAYER_H
#define CLASSES_SCENE_DLG_CMODALCLICKONCELAYER_H

#include "Classes/scene/dlg/CModalLayer.h"

// A sheet that any tap closes or advances: it takes touches at -132 and a
// touch end anywhere calls OnClicked instead of being handed on.
class CModalClickOnceLayer : public CModalLayer {
public:
    static constexpr int kTouchPriority = -132;

    void onEnter() override;
    void gxTouchEnded(gx::GXTouch* touch, gx::GXEvent* event) override;
    // Removes the sheet by default.
    virtual void OnClicked();
};

#endif
