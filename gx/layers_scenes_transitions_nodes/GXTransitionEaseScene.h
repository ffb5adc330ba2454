#ifndef GX_LAYERS_SCENES_TRANSITIONS_NODES_GXTRANSITIONEASESCENE_H
#define GX_LAYERS_SCENES_TRANSITIONS_NODES_GXTRANSITIONEASESCENE_H

namespace gx {

class GXActionInterval;

// Implemented, as a second base, by transitions whose main action can be
// eased.
class GXTransitionEaseScene {
public:
    virtual ~GXTransitionEaseScene() = default;
    // The action to run in place of action: an eased wrapper or action itself.
    virtual GXActionInterval* easeActionWithAction(GXActionInterval* action) = 0;
};

}  // namespace gx

#endif
