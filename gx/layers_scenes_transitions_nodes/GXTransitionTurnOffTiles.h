#ifndef GX_LAYERS_SCENES_TRANSITIONS_NODES_GXTRANSITIONTURNOFFTILES_H
#define GX_LAYERS_SCENES_TRANSITIONS_NODES_GXTRANSITIONTURNOFFTILES_H

#include "gx/cocoa/GXGeometry.h"
#include "gx/layers_scenes_transitions_nodes/GXTransitionEaseScene.h"
#include "gx/layers_scenes_transitions_nodes/GXTransitionScene.h"

namespace gx {

// The tile grid of the tile transitions: 12 rows and as many columns as keep
// the tiles about square, at least one.
GXSize gxTransitionTileGrid();

// The outgoing scene's tiles vanish in a random order over the incoming one.
class GXTransitionTurnOffTiles : public GXTransitionScene, public GXTransitionEaseScene {
public:
    static GXTransitionTurnOffTiles* create(float duration, GXScene* scene);
    // Not eased.
    GXActionInterval* easeActionWithAction(GXActionInterval* action) override;
    void onEnter() override;
    // The outgoing scene on top.
    void sceneOrder() override;
};

}  // namespace gx

#endif
