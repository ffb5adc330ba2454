/*
 * Shows a centred picture on white, then replaces the scene with the boot scene. The switch hangs
 * on a one-time timer set in init, not on the picture.
 */
#include "Classes/launch/SplashLayer.h"

#include "Classes/launch/CLoadScene.h"
#include "gx/GXDirector.h"
#include "gx/layers_scenes_transitions_nodes/GXScene.h"
#include "gx/platform/GXCommon.h"
#include "gx/sprite_nodes/GXSprite.h"

using namespace gx;

bool SplashLayer::init()
{
    if (!initWithColor(gxColor4B{255, 255, 255, 255}))
        return false;
    // Without its picture the splash is a white second: the game still starts.
    if (GXSprite* picture = GXSprite::create(kImage)) {
        const GXSize window = GXDirector::sharedDirector()->getWinSize();
        picture->setAnchorPoint(GXPoint(0.5f, 0.5f));
        // With the anchor in the middle, half the window centres it: 960 by 640 gives (480, 320).
        picture->setPosition(GXPoint(window.width / 2, window.height / 2));
        addChild(picture);
    } else {
        GXLog("the splash picture %s did not load; the boot scene follows", kImage);
    }
    scheduleOnce(static_cast<ScheduleSelector>(&SplashLayer::switchNext), kShowSeconds);
    return true;
}

void SplashLayer::switchNext(float)
{
    CLoadScene* boot = new CLoadScene();
    GXScene* scene = GXScene::create();
    if (boot->init()) {
        // Autoreleased only after init succeeded, and the scene keeps its own reference; a failed
        // one has no other holder and is deleted directly.
        boot->autorelease();
        scene->addChild(boot);
    } else {
        delete boot;
    }
    GXDirector::sharedDirector()->replaceScene(scene);
}
