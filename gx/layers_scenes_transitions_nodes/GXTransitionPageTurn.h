#ifndef GX_LAYERS_SCENES_TRANSITIONS_NODES_GXTRANSITIONPAGETURN_H
#define GX_LAYERS_SCENES_TRANSITIONS_NODES_GXTRANSITIONPAGETURN_H

#include "gx/cocoa/GXGeometry.h"
#include "gx/layers_scenes_transitions_nodes/GXTransitionScene.h"

namespace gx {

class GXActionInterval;

// The outgoing scene turns away like a page; backwards, the incoming scene
// turns back in over it.
class GXTransitionPageTurn : public GXTransitionScene {
public:
    static GXTransitionPageTurn* create(float duration, GXScene* scene, bool backwards);
    virtual bool initWithDuration(float duration, GXScene* scene, bool backwards);
    using GXTransitionScene::initWithDuration;

    // The page turn over the transition's duration on gridSize, reversed
    // when backwards.
    GXActionInterval* actionWithSize(const GXSize& gridSize);

    void onEnter() override;
    // The turning scene on top.
    void sceneOrder() override;

private:
    bool m_bBack = false;
};

}  // namespace gx

#endif
