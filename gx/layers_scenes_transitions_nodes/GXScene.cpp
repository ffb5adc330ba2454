/*
 * Sizes a scene to the director's window when init runs; with no director init returns false, and
 * create then deletes the new scene and returns null instead of autoreleasing it.
 */
#include "gx/layers_scenes_transitions_nodes/GXScene.h"

#include "gx/GXDirector.h"

namespace gx {

GXScene::GXScene()
{
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(GXPoint(0.5f, 0.5f));
}

GXScene* GXScene::create()
{
    GXScene* scene = new GXScene();
    if (scene->init()) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

bool GXScene::init()
{
    GXDirector* director = GXDirector::sharedDirector();
    if (!director)
        return false;
    setContentSize(director->getWinSize());
    return true;
}

}  // namespace gx
