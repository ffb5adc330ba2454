#ifndef GX_LAYERS_SCENES_TRANSITIONS_NODES_GXTRANSITIONPROGRESS_H
#define GX_LAYERS_SCENES_TRANSITIONS_NODES_GXTRANSITIONPROGRESS_H

#include "gx/layers_scenes_transitions_nodes/GXTransitionScene.h"

namespace gx {

class GXNode;
class GXProgressTimer;
class GXRenderTexture;

// The tag of the progress node that a progress transition lays over the scenes.
constexpr int kGXSceneRadial = 0xC001;

// Takes a picture of one scene and sweeps it away (or in) with a progress
// timer. This base has no timer of its own: run by itself, or when the
// picture cannot be taken, it changes the scenes at once.
class GXTransitionProgress : public GXTransitionScene {
public:
    static GXTransitionProgress* create(float duration, GXScene* scene);

    // The node that shows the picture; null in this base.
    virtual GXNode* progressTimerNodeWithRenderTexture(GXRenderTexture* texture);
    // The outgoing scene's picture, swept from 100 % to 0 %.
    virtual void setupTransition();

    void onEnter() override;
    void onExit() override;
    // The outgoing scene on top.
    void sceneOrder() override;

protected:
    // A timer over the picture, flipped upright and centred in the window.
    GXProgressTimer* timerOver(GXRenderTexture* texture);

    float m_fTo = 0;
    float m_fFrom = 0;
    GXScene* m_pSceneToBeModified = nullptr;  // one of the two scenes the base retains
};

// A clockwise hand sweeps the outgoing picture away.
class GXTransitionProgressRadialGXW : public GXTransitionProgress {
public:
    static GXTransitionProgressRadialGXW* create(float duration, GXScene* scene);
    GXNode* progressTimerNodeWithRenderTexture(GXRenderTexture* texture) override;
};

// A counter-clockwise hand sweeps the outgoing picture away.
class GXTransitionProgressRadialCW : public GXTransitionProgress {
public:
    static GXTransitionProgressRadialCW* create(float duration, GXScene* scene);
    GXNode* progressTimerNodeWithRenderTexture(GXRenderTexture* texture) override;
};

// The outgoing picture shrinks towards the right edge.
class GXTransitionProgressHorizontal : public GXTransitionProgress {
public:
    static GXTransitionProgressHorizontal* create(float duration, GXScene* scene);
    GXNode* progressTimerNodeWithRenderTexture(GXRenderTexture* texture) override;
};

// The outgoing picture shrinks towards the bottom edge.
class GXTransitionProgressVertical : public GXTransitionProgress {
public:
    static GXTransitionProgressVertical* create(float duration, GXScene* scene);
    GXNode* progressTimerNodeWithRenderTexture(GXRenderTexture* texture) override;
};

// The incoming picture grows from the centre outwards.
class GXTransitionProgressInOut : public GXTransitionProgress {
public:
    static GXTransitionProgressInOut* create(float duration, GXScene* scene);
    GXNode* progressTimerNodeWithRenderTexture(GXRenderTexture* texture) override;
    // The incoming scene's picture, swept from 0 % to 100 %.
    void setupTransition() override;
    void sceneOrder() override;
};

// The outgoing picture shrinks towards the centre.
class GXTransitionProgressOutIn : public GXTransitionProgress {
public:
    static GXTransitionProgressOutIn* create(float duration, GXScene* scene);
    GXNode* progressTimerNodeWithRenderTexture(GXRenderTexture* texture) override;
};

}  // namespace gx

#endif
