#ifndef GX_LAYERS_SCENES_TRANSITIONS_NODES_GXTRANSITIONSPLITCOLS_H
#define GX_LAYERS_SCENES_TRANSITIONS_NODES_GXTRANSITIONSPLITCOLS_H

#include "gx/layers_scenes_transitions_nodes/GXTransitionEaseScene.h"
#include "gx/layers_scenes_transitions_nodes/GXTransitionScene.h"

namespace gx {

// The picture splits into three columns that slide out, the scenes change,
// and the columns slide back with the incoming scene.
class GXTransitionSplitCols : public GXTransitionScene, public GXTransitionEaseScene {
public:
    static GXTransitionSplitCols* create(float duration, GXScene* scene);

    // The split of one half of the transition.
    virtual GXActionInterval* action();
    GXActionInterval* easeActionWithAction(GXActionInterval* action) override;
    void onEnter() override;
};

// The same with three rows.
class GXTransitionSplitRows : public GXTransitionSplitCols {
public:
    static GXTransitionSplitRows* create(float duration, GXScene* scene);
    GXActionInterval* action() override;
};

}  // namespace gx

#endif
