#ifndef GX_LAYERS_SCENES_TRANSITIONS_NODES_GXTRANSITIONSCENEORIENTED_H
#define GX_LAYERS_SCENES_TRANSITIONS_NODES_GXTRANSITIONSCENEORIENTED_H

#include "gx/layers_scenes_transitions_nodes/GXTransitionScene.h"

namespace gx {

// The direction of an oriented transition; the horizontal and the vertical
// pair share their values.
typedef enum {
    kGXTransitionOrientationLeftOver = 0,
    kGXTransitionOrientationRightOver = 1,
    kGXTransitionOrientationUpOver = 0,
    kGXTransitionOrientationDownOver = 1,
} tOrientation;

// A transition that runs in a direction.
class GXTransitionSceneOriented : public GXTransitionScene {
public:
    // Null (logged) as GXTransitionScene::create.
    static GXTransitionSceneOriented* create(float duration, GXScene* scene, tOrientation orientation);
    virtual bool initWithDuration(float duration, GXScene* scene, tOrientation orientation);
    using GXTransitionScene::initWithDuration;

    tOrientation getOrientation() const { return m_eOrientation; }

protected:
    tOrientation m_eOrientation = kGXTransitionOrientationLeftOver;
};

}  // namespace gx

#endif
