#ifndef CLASSES_SCENE_DLG_CMODALLOADINGLAYER_H
#define CLASSES_SCENE_DLG_CMODALLOADINGLAYER_H

#include "Classes/scene/sublayer/ISubView.h"

#include <vector>

namespace gx {
namespace extension {
class GXBAnimationManager;
}
}  // namespace gx

// The busy overlay: a spinner that swallows every touch at -132 while it
// is on stage.
class CModalLoadingLayer : public ISubView {
public:
    static constexpr int kTouchPriority = -132;

    bool init() override;
    void onEnter() override;
    void onExit() override;

    bool gxTouchBegan(gx::GXTouch* touch, gx::GXEvent* event) override;
    void gxTouchMoved(gx::GXTouch* touch, gx::GXEvent* event) override;
    void gxTouchEnded(gx::GXTouch* touch, gx::GXEvent* event) override;
    void gxTouchCancelled(gx::GXTouch* touch, gx::GXEvent* event) override;

    gx::extension::GXBAnimationManager* GetAnimationManager() const { return m_animationManager; }

private:
    std::vector<gx::GXTouchDelegate*> m_delegates;
    gx::extension::GXBAnimationManager* m_animationManager = nullptr;  // the file's root keeps it
};

#endif
