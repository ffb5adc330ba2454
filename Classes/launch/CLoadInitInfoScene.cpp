#include "Classes/launch/CLoadInitInfoScene.h"

#include "Classes/launch/CLoadScene.h"
#include "Classes/network/CServerLogin.h"
#include "libs/gamedata/src/DatabaseMgr.h"

CLoadInitInfoScene* CLoadInitInfoScene::create()
{
    CLoadInitInfoScene* scene = new CLoadInitInfoScene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool CLoadInitInfoScene::init()
{
    if (!CLaunchScene::init())
        return false;
    // A new manager opens the pack again and reads every table from it.
    delete Singleton<DatabaseMgr>::s_instance;
    Singleton<DatabaseMgr>::s_instance = nullptr;
    CLoadScene::loadTables();
    if (CServerLogin* account = Singleton<CServerLogin>::s_instance)
        account->AddLoginLog();
    return true;
}
