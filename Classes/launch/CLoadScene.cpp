#include "Classes/launch/CLoadScene.h"

#include "Classes/launch/SplashLayer.h"
#include "Classes/network/CQXTrack.h"

CLoadScene* CLoadScene::create()
{
    CLoadScene* scene = new CLoadScene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

CLoadScene::~CLoadScene() = default;

bool CLoadScene::init()
{
    if (!GXScene::init())
        return false;
    SplashLayer* backdrop = new SplashLayer();
    backdrop->setShowsBootScene(false);
    const bool made = backdrop->init();
    if (made)
        addChild(backdrop);
    backdrop->release();
    if (!made)
        return false;
    if (!Singleton<CQXTrack>::s_instance)
        Singleton<CQXTrack>::s_instance = new CQXTrack();
    return true;
}
