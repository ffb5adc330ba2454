#ifndef CLASSES_LAUNCH_SPLASHLAYER_H
#define CLASSES_LAUNCH_SPLASHLAYER_H

#include "gx/layers_scenes_transitions_nodes/GXLayerColor.h"

// White over the whole window with the splash picture at its centre (when it
// loads); one second later the boot scene replaces the running scene.
class SplashLayer : public gx::GXLayerColor {
public:
    static constexpr const char* kImage = "splash/splash_01.png";
    static constexpr float kShowSeconds = 1.0f;

    // False only when the white layer cannot be made; a picture that does not
    // load is named in the log and left out.
    bool init() override;
    // The boot scene, in an empty scene of its own, without a transition.
    void switchNext(float delta);
};

#endif
