#ifndef GX_LAYERS_SCENES_TRANSITIONS_NODES_GXTRANSITIONFADE_H
#define GX_LAYERS_SCENES_TRANSITIONS_NODES_GXTRANSITIONFADE_H

#include "gx/layers_scenes_transitions_nodes/GXTransitionScene.h"

namespace gx {

// The tag of the colour layer that the fading transitions lay over the scenes.
constexpr int kGXSceneFade = static_cast<int>(0xFADEFADE);

// Fades to a colour over the first half and from it over the second, the
// scenes changing at full colour.
class GXTransitionFade : public GXTransitionScene {
public:
    static GXTransitionFade* create(float duration, GXScene* scene, const gxColor3B& color);
    // Through black.
    static GXTransitionFade* create(float duration, GXScene* scene);

    virtual bool initWithDuration(float duration, GXScene* scene, const gxColor3B& color);
    bool initWithDuration(float duration, GXScene* scene) override;

    void onEnter() override;
    void onExit() override;

private:
    gxColor4B m_tColor = {0, 0, 0, 0};
};

// The outgoing scene's picture fades out over the incoming scene's picture.
class GXTransitionCrossFade : public GXTransitionScene {
public:
    static GXTransitionCrossFade* create(float duration, GXScene* scene);

    // Finishes at once when a picture cannot be taken.
    void onEnter() override;
    void onExit() override;
    // Only the pictures show.
    void draw() override;
};

}  // namespace gx

#endif
