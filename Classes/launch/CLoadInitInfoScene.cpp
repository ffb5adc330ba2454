#include "Classes/launch/CLoadInitInfoScene.h"

#include "Classes/gameobj/CActiveTeamMgr.h"
#include "Classes/gameobj/CChapterMgr.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/CPlayerMarkFragmentsMgr.h"
#include "Classes/launch/CLoadScene.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/network/CNetUser.h"
#include "Classes/network/CQXRequest.h"
#include "Classes/network/CServerLogin.h"
#include "Classes/network/QXReply.h"
#include "gx/GXDirector.h"
#include "gx/platform/GXCommon.h"
#include "libs/gamedata/src/DatabaseMgr.h"

namespace {

// The loading requests' Cmds.
constexpr int kCmdUser = 1301;
constexpr int kCmdCards = 1300;
constexpr int kCmdTeam = 1200;
constexpr int kCmdMarks = 1600;
constexpr int kCmdRounds = 1400;
constexpr int kLoadingRequests = 5;

}  // namespace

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

void CLoadInitInfoScene::onEnter()
{
    CLaunchScene::onEnter();
    if (m_entered)
        return;
    m_entered = true;
    CNetUser* user = Singleton<CNetUser>::s_instance;
    if (!user)
        return;
    m_pendingReplies = kLoadingRequests;
    user->LoadUserInfoData(this, this);
    user->LoadUserCards(this, this);
    user->LoadNinjaList(this, this);
    user->LoadMarkChip(this, this);
    user->LoadRoundInfo(this, this);
}

void CLoadInitInfoScene::onHttpRequestCompleted(CQXRequest* request)
{
    const QXReply reply(request->GetResponseData());
    // The model's parsers read, never write, the elements they are given.
    auto* root = const_cast<TiXmlElement*>(reply.Root());
    CPlayerDataMgr* player = Singleton<CPlayerDataMgr>::s_instance;
    if (root && player) {
        switch (request->GetCMD()) {
        case kCmdUser:
            player->InitPlayerDataFromXML(root->FirstChildElement("user"));
            break;
        case kCmdCards:
            for (TiXmlElement* card = root->FirstChildElement("card"); card; card = card->NextSiblingElement("card"))
                player->AddObjFromXML(card);
            break;
        case kCmdTeam:
            if (CActiveTeamMgr* team = player->GetActiveTeam())
                team->InitFromXML(root->FirstChildElement("ninjalist"));
            break;
        case kCmdMarks:
            if (CPlayerMarkFragmentsMgr* marks = Singleton<CPlayerMarkFragmentsMgr>::s_instance)
                marks->InitPlayerMarksFromXMl(root);
            break;
        case kCmdRounds:
            player->InitRoundInfoFromXML(root);
            break;
        default:
            return;
        }
    }
    if (m_pendingReplies > 0 && --m_pendingReplies == 0)
        OpenHub();
}

void CLoadInitInfoScene::OpenHub()
{
    if (CChapterMgr* chapters = Singleton<CChapterMgr>::s_instance)
        chapters->InitRoundInfo();
    gx::GXScene* scene = gx::GXScene::create();
    auto* hub = new CMainMenu();
    if (!scene || !hub->init()) {
        hub->release();
        return;
    }
    scene->addChild(hub);
    hub->release();
    gx::GXLog("the player is loaded: the hub opens");
    gx::GXDirector::sharedDirector()->replaceScene(scene);
}
