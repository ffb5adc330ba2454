#ifndef GX_LAYERS_SCENES_TRANSITIONS_NODES_GXTRANSITIONMOVEINL_H
#define GX_LAYERS_SCENES_TRANSITIONS_NODES_GXTRANSITIONMOVEINL_H

#include "gx/layers_scenes_transitions_nodes/GXTransitionEaseScene.h"
#include "gx/layers_scenes_transitions_nodes/GXTransitionScene.h"

namespace gx {

// The incoming scene moves in over the outgoing one, here from the left.
class GXTransitionMoveInL : public GXTransitionScene, public GXTransitionEaseScene {
public:
    static GXTransitionMoveInL* create(float duration, GXScene* scene);

    // Puts the incoming scene where it starts.
    virtual void initScenes();
    // The move of the incoming scene to the window's origin.
    virtual GXActionInterval* action();
    GXActionInterval* easeActionWithAction(GXActionInterval* action) override;

    void onEnter() override;
};

class GXTransitionMoveInR : public GXTransitionMoveInL {
public:
    static GXTransitionMoveInR* create(float duration, GXScene* scene);
    void initScenes() override;
};

class GXTransitionMoveInT : public GXTransitionMoveInL {
public:
    static GXTransitionMoveInT* create(float duration, GXScene* scene);
    void initScenes() override;
};

class GXTransitionMoveInB : public GXTransitionMoveInL {
public:
    static GXTransitionMoveInB* create(float duration, GXScene* scene);
    void initScenes() override;
};

}  // namespace gx

#endif
