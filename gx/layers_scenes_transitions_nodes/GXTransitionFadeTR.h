#ifndef GX_LAYERS_SCENES_TRANSITIONS_NODES_GXTRANSITIONFADETR_H
#define GX_LAYERS_SCENES_TRANSITIONS_NODES_GXTRANSITIONFADETR_H

#include "gx/cocoa/GXGeometry.h"
#include "gx/layers_scenes_transitions_nodes/GXTransitionEaseScene.h"
#include "gx/layers_scenes_transitions_nodes/GXTransitionScene.h"

namespace gx {

// The outgoing scene's tiles shrink away in a sweep over the incoming scene,
// here towards the top right.
class GXTransitionFadeTR : public GXTransitionScene, public GXTransitionEaseScene {
public:
    static GXTransitionFadeTR* create(float duration, GXScene* scene);

    // The tile effect on a grid of gridSize.
    virtual GXActionInterval* actionWithSize(const GXSize& gridSize);
    // Not eased.
    GXActionInterval* easeActionWithAction(GXActionInterval* action) override;
    void onEnter() override;
    // The outgoing scene on top.
    void sceneOrder() override;
};

class GXTransitionFadeBL : public GXTransitionFadeTR {
public:
    static GXTransitionFadeBL* create(float duration, GXScene* scene);
    GXActionInterval* actionWithSize(const GXSize& gridSize) override;
};

class GXTransitionFadeUp : public GXTransitionFadeTR {
public:
    static GXTransitionFadeUp* create(float duration, GXScene* scene);
    GXActionInterval* actionWithSize(const GXSize& gridSize) override;
};

class GXTransitionFadeDown : public GXTransitionFadeTR {
public:
    static GXTransitionFadeDown* create(float duration, GXScene* scene);
    GXActionInterval* actionWithSize(const GXSize& gridSize) override;
};

}  // namespace gx

#endif
