#ifndef GX_LAYERS_SCENES_TRANSITIONS_NODES_GXTRANSITIONROTOZOOM_H
#define GX_LAYERS_SCENES_TRANSITIONS_NODES_GXTRANSITIONROTOZOOM_H

#include "gx/layers_scenes_transitions_nodes/GXTransitionScene.h"

namespace gx {

// The outgoing scene spins away into the distance, the incoming one spins in.
class GXTransitionRotoZoom : public GXTransitionScene {
public:
    static GXTransitionRotoZoom* create(float duration, GXScene* scene);
    void onEnter() override;
};

// The outgoing scene shrinks and jumps away to the left, the incoming one
// jumps in from the right and grows.
class GXTransitionJumpZoom : public GXTransitionScene {
public:
    static GXTransitionJumpZoom* create(float duration, GXScene* scene);
    void onEnter() override;
};

}  // namespace gx

#endif
