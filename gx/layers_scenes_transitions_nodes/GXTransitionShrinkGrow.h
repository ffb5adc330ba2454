#ifndef GX_LAYERS_SCENES_TRANSITIONS_NODES_GXTRANSITIONSHRINKGROW_H
#define GX_LAYERS_SCENES_TRANSITIONS_NODES_GXTRANSITIONSHRINKGROW_H

#include "gx/layers_scenes_transitions_nodes/GXTransitionEaseScene.h"
#include "gx/layers_scenes_transitions_nodes/GXTransitionScene.h"

namespace gx {

// The outgoing scene shrinks towards the left while the incoming one grows
// from the right.
class GXTransitionShrinkGrow : public GXTransitionScene, public GXTransitionEaseScene {
public:
    static GXTransitionShrinkGrow* create(float duration, GXScene* scene);
    GXActionInterval* easeActionWithAction(GXActionInterval* action) override;
    void onEnter() override;
};

}  // namespace gx

#endif
