#ifndef CLASSES_LAUNCH_SPLASHLAYER_H
#define CLASSES_LAUNCH_SPLASHLAYER_H

#include "gx/base_nodes/GXNode.h"

// White over the whole window with the splash picture, a sprite, at its
// centre; after kShowSeconds the boot scene takes its place unless told to
// stay.
class SplashLayer : public gx::GXNode {
public:
    static constexpr const char* kImage = "splash/splash_01.png";
    static constexpr float kShowSeconds = 1.0f;

    // False when the picture cannot be read.
    bool init() override;
    void onEnter() override;
    // The white behind the picture.
    void draw() override;
    void setShowsBootScene(bool shows) { m_showsBootScene = shows; }

private:
    void showBootScene(float dt);

    bool m_showsBootScene = true;
};

#endif
