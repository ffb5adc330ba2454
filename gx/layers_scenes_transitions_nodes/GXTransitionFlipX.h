#ifndef GX_LAYERS_SCENES_TRANSITIONS_NODES_GXTRANSITIONFLIPX_H
#define GX_LAYERS_SCENES_TRANSITIONS_NODES_GXTRANSITIONFLIPX_H

#include "gx/layers_scenes_transitions_nodes/GXTransitionSceneOriented.h"

namespace gx {

// The outgoing scene turns away about the vertical axis for the first half,
// the incoming one turns in for the second.
class GXTransitionFlipX : public GXTransitionSceneOriented {
public:
    static GXTransitionFlipX* create(float duration, GXScene* scene, tOrientation orientation);
    void onEnter() override;
};

// The same about the horizontal axis.
class GXTransitionFlipY : public GXTransitionSceneOriented {
public:
    static GXTransitionFlipY* create(float duration, GXScene* scene, tOrientation orientation);
    void onEnter() override;
};

// The same about a diagonal.
class GXTransitionFlipAngular : public GXTransitionSceneOriented {
public:
    static GXTransitionFlipAngular* create(float duration, GXScene* scene, tOrientation orientation);
    void onEnter() override;
};

// The flips, with the turning scene zooming out and back in.
class GXTransitionZoomFlipX : public GXTransitionSceneOriented {
public:
    static GXTransitionZoomFlipX* create(float duration, GXScene* scene, tOrientation orientation);
    void onEnter() override;
};

class GXTransitionZoomFlipY : public GXTransitionSceneOriented {
public:
    static GXTransitionZoomFlipY* create(float duration, GXScene* scene, tOrientation orientation);
    void onEnter() override;
};

class GXTransitionZoomFlipAngular : public GXTransitionSceneOriented {
public:
    static GXTransitionZoomFlipAngular* create(float duration, GXScene* scene, tOrientation orientation);
    void onEnter() override;
};

}  // namespace gx

#endif
