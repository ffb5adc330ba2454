#include "Classes/launch/CLoadScene.h"

#include "Classes/gameevent/CRoundEventMgr.h"
#include "Classes/gameobj/CChapterMgr.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/CPlayerMarkFragmentsMgr.h"
#include "Classes/gameobj/CPlayerNinjaRecruitMgr.h"
#include "Classes/gameobj/CPlayingRoundMgr.h"
#include "Classes/gameobj/UserPlistCache.h"
#include "Classes/launch/SplashLayer.h"
#include "Classes/network/CNetUser.h"
#include "Classes/network/CNetWork.h"
#include "Classes/network/CQXTrack.h"
#include "Classes/network/CServerListMgr.h"
#include "Classes/network/CServerLogin.h"
#include "Classes/network/QXRequestFiller.h"
#include "Classes/purchase/CTradeMgr.h"
#include "libs/gamedata/src/DatabaseMgr.h"

namespace {

template <typename T>
void createOnce()
{
    if (!Singleton<T>::s_instance)
        Singleton<T>::s_instance = new T();
}

}  // namespace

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
    createOnce<DatabaseMgr>();
    Singleton<DatabaseMgr>::s_instance->LoadClientTables(0);
    Singleton<DatabaseMgr>::s_instance->LoadClientStringTables(MULTILANG_ZH, 0);
}

bool CLoadScene::init()
{
    if (!CLaunchScene::init())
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
    createOnce<CServerLogin>();
    createOnce<CServerListMgr>();
    createOnce<CRoundEventMgr>();
    createOnce<QXRequestFiller>();
    createOnce<CNetUser>();
    createOnce<CNetWork>();
    createOnce<CQXTrack>();
    createOnce<UserPlistCache>();
    createOnce<CPlayerDataMgr>();
    createOnce<CPlayingRoundMgr>();
    createOnce<CPlayerMarkFragmentsMgr>();
    createOnce<CChapterMgr>();
    createOnce<CPlayerNinjaRecruitMgr>();
    createOnce<CTradeMgr>();
    return true;
}
