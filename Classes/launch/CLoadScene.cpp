#include "Classes/launch/CLoadScene.h"

#include "Classes/gameevent/CRoundEventMgr.h"
#include "Classes/gameobj/CChapterMgr.h"
#include "Classes/gameobj/CFightResultData.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/CPlayerMarkFragmentsMgr.h"
#include "Classes/gameobj/CPlayerNinjaRecruitMgr.h"
#include "Classes/gameobj/CPlayingRoundMgr.h"
#include "Classes/gameobj/UserPlistCache.h"
#include "Classes/launch/CLoginScene.h"
#include "Classes/launch/SplashLayer.h"
#include "Classes/network/CQXRequest.h"
#include "Classes/network/CNetUser.h"
#include "Classes/network/CNetWork.h"
#include "Classes/network/CQXTrack.h"
#include "Classes/network/CServerListMgr.h"
#include "Classes/network/CServerLogin.h"
#include "Classes/network/QXReply.h"
#include "Classes/network/QXRequestFiller.h"
#include "Classes/notice/CNoticeDataMgr.h"
#include "Classes/notice/CSystemADMgr.h"
#include "Classes/purchase/CTradeMgr.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/sublayer/countrywar/CCountryWarFightDataMgr.h"
#include "Classes/scene/UserGuideManager/CUserGuideManager.h"
#include "gx/GXDirector.h"
#include "gx/platform/GXCommon.h"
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

CLoadScene::CLoadScene()
{
    CQXRequest::AddWatcher(this);
}

CLoadScene::~CLoadScene()
{
    CQXRequest::RemoveWatcher(this);
}

void CLoadScene::onExit()
{
    CLaunchScene::onExit();
    delete m_pListRequest;
}

void CLoadScene::OnRequestDestroyed(CQXRequest* request)
{
    if (request == m_pListRequest)
        m_pListRequest = nullptr;
}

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

    CServerListMgr* servers = Singleton<CServerListMgr>::s_instance;
    const ServerConfig config = servers->LoadServerConfig();
    createOnce<CQXTrack>();
    createOnce<UserPlistCache>();
    createOnce<CFightResultData>();
    createOnce<CPlayerDataMgr>();
    createOnce<CPlayingRoundMgr>();
    createOnce<CPlayerMarkFragmentsMgr>();
    createOnce<CUserGuideManager>();
    createOnce<CChapterMgr>();
    createOnce<CPlayerNinjaRecruitMgr>();
    createOnce<CTradeMgr>();
    createOnce<CSystemADMgr>();
    createOnce<CNoticeDataMgr>();
    createOnce<CCountryWarFightDataMgr>();
    CMainMenu::RegistCreator();
    Singleton<CQXTrack>::s_instance->SetTrackServer(config.m_url.c_str());
    Singleton<CQXTrack>::s_instance->ActiveReport();

    CQXRequest* request = new CQXRequest();
    request->AddCMD(2);
    request->AddData("Pt", config.m_platform);
    request->AddData("GroupID", config.m_groupid);
    request->SetURL(servers->GetAreaUrl());
    request->SetRequestType(kServerListRequest);
    request->AutoRelease();
    request->SetDelegate(this, this);
    request->Start();
    if (request->GetState() != CQXRequest::kStateSent)
        delete request;
    else
        m_pListRequest = request;
    return true;
}

void CLoadScene::onHttpRequestCompleted(CQXRequest* request)
{
    if (request->GetRequestType() != kServerListRequest)
        return;
    const QXReply reply(request->GetResponseData());
    const TiXmlElement* root = reply.Root();
    if (!root) {
        gx::GXLog("server list: the reply holds no list");
        return;
    }
    CServerListMgr* servers = Singleton<CServerListMgr>::s_instance;
    if (const TiXmlElement* notice = root->FirstChildElement("noticeurl"))
        servers->SetNoticeURL(notice->Attribute("url"));
    int count = 0;
    if (const TiXmlElement* list = root->FirstChildElement("serverlist")) {
        for (const TiXmlElement* entry = list->FirstChildElement("server"); entry;
             entry = entry->NextSiblingElement("server")) {
            ServerInfoData server;
            server.m_id = QXReply::Number(entry, "id");
            server.m_name = QXReply::Text(entry, "name");
            server.m_domain = QXReply::Text(entry, "domain");
            server.m_state = QXReply::Number(entry, "busy");
            server.m_para1 = QXReply::Number(entry, "para1");
            server.m_para2 = QXReply::Number(entry, "para2");
            server.m_payid = QXReply::Number(entry, "payzoneid");
            servers->AddData(server);
            ++count;
        }
    }
    servers->PrecessCacheServer();
    gx::GXLog("server list: %d servers", count);
    if (CLoginScene* login = CLoginScene::create())
        gx::GXDirector::sharedDirector()->replaceScene(login);
}
