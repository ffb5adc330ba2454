#include "Classes/home/CDefaultMainMenu.h"

#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/network/CNetUser.h"
#include "Classes/network/CQXRequest.h"
#include "Classes/network/QXReply.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/UserGuideManager/CUserGuideManager.h"
#include "gx/platform/GXCommon.h"

bool CDefaultMainMenu::init()
{
    if (!GXLayer::init())
        return false;
    ReadUIFile("sub_ui/DefaultMainMenu.ccbi", GetParentSize(), false);
    if (CUserGuideManager* guide = CUserGuideManager::s_instance) {
        guide->SetDelegate(this);
        onStepNext();
    }
    InitNormalHeader();
    CMainMenu* hub = GetMainMenu();
    CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
    if (hub && player && !hub->HasShowdActivityNews() && player->GetPlayerInfoData()->m_level >= kNewsLevel)
        hub->ShowActivityNews();
    LoadUserInfo();
    return true;
}

void CDefaultMainMenu::onStepNext()
{
    if (CUserGuideManager* guide = CUserGuideManager::s_instance)
        guide->ShowDueStep(this);
}

void CDefaultMainMenu::LoadUserInfo()
{
    CNetUser* user = CNetUser::s_instance;
    if (!user || user->GetSessionID().empty()) {
        gx::GXLog("no session to load the player's information with");
        return;
    }
    if (CMainMenu* hub = GetMainMenu())
        hub->ShowLoadingDlg();
    user->LoadUserInfoData(this, this);
}

void CDefaultMainMenu::onHttpRequestCompleted(CQXRequest* request)
{
    CMainMenu* hub = GetMainMenu();
    if (hub)
        hub->CloseLoadding();
    if (!request)
        return;
    const std::string body = request->GetResponseData();
    const QXReply reply(body);
    if (!reply.Root()) {
        // A readable reply with another code: the code is the tip.
        pugi::xml_document document;
        pugi::xml_node root = QXReply::ParseRoot(document, body);
        const char* code = gx::GXXmlReader::Attribute(root, "code");
        if (hub && code)
            hub->ShowErrorTip(QXReply::NumberOf(code), -1);
        return;
    }
    if (CPlayerDataMgr* player = CPlayerDataMgr::s_instance) {
        // An update: the battle team's slots stay as the team list filled them.
        if (pugi::xml_node profile = reply.Root().child("user"))
            player->UpdatePlayerDataFromXML(profile);
    }
    InitNormalHeader();
}
