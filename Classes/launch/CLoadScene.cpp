#include "Classes/launch/CLoadScene.h"

#include "Classes/gameobj/UserPlistCache.h"
#include "Classes/launch/SplashLayer.h"
#include "Classes/network/CQXTrack.h"
#include "libs/gamedata/src/DatabaseMgr.h"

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

void CLoadScene::loadTables()
{
    if (!Singleton<DatabaseMgr>::s_instance)
        Singleton<DatabaseMgr>::s_instance = new DatabaseMgr();
    Singleton<DatabaseMgr>::s_instance->LoadClientTables(0);
    Singleton<DatabaseMgr>::s_instance->LoadClientStringTables(MULTILANG_ZH, 0);
}

bool CLoadScene::init()
{
    if (!GXScene::init())
        return false;
    // Synchronously, before any screen reads a table.
    loadTables();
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
    if (!Singleton<UserPlistCache>::s_instance)
        Singleton<UserPlistCache>::s_instance = new UserPlistCache();
    return true;
}
