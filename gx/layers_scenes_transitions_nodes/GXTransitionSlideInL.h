#ifndef GX_LAYERS_SCENES_TRANSITIONS_NODES_GXTRANSITIONSLIDEINL_H
#define GX_LAYERS_SCENES_TRANSITIONS_NODES_GXTRANSITIONSLIDEINL_H

#include "gx/layers_scenes_transitions_nodes/GXTransitionEaseScene.h"
#include "gx/layers_scenes_transitions_nodes/GXTransitionScene.h"

namespace gx {

// Both scenes slide together, the incoming one pushing the outgoing one out,
// here from the left. They overlap by half a point so no seam shows.
class GXTransitionSlideInL : public GXTransitionScene, public GXTransitionEaseScene {
public:
    static GXTransitionSlideInL* create(float duration, GXScene* scene);

    virtual void initScenes();
    // The move both scenes make.
    virtual GXActionInterval* action();
    GXActionInterval* easeActionWithAction(GXActionInterval* action) override;

    void onEnter() override;
    // The outgoing scene on top.
    void sceneOrder() override;
};

class GXTransitionSlideInR : public GXTransitionSlideInL {
public:
    static GXTransitionSlideInR* create(float duration, GXScene* scene);
    void initScenes() override;
    GXActionInterval* action() override;
    // The incoming scene on top.
    void sceneOrder() override;
};

class GXTransitionSlideInT : public GXTransitionSlideInL {
public:
    static GXTransitionSlideInT* create(float duration, GXScene* scene);
    void initScenes() override;
    GXActionInterval* action() override;
};

class GXTransitionSlideInB : public GXTransitionSlideInL {
public:
    static GXTransitionSlideInB* create(float duration, GXScene* scene);
    void initScenes() override;
    GXActionInterval* action() override;
    void sceneOrder() override;
};

}  // namespace gx

#endif
