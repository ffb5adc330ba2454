#ifndef CLASSES_LAUNCH_SPLASHSCENE_H
#define CLASSES_LAUNCH_SPLASHSCENE_H

#include "gx/layers_scenes_transitions_nodes/GXScene.h"

class SplashLayer;

// The first scene: the splash picture, then the boot scene.
class SplashScene : public gx::GXScene {
public:
    SplashScene() = default;
    ~SplashScene() override;

    // False when the scene or its layer cannot be made.
    bool init() override;

private:
    SplashLayer* m_pLayer = nullptr;  // one reference
};

#endif
