#include "Classes/launch/CRegistScene.h"

#include "Classes/launch/AccountDialogSupport.h"
#include "Classes/launch/CLoadInitInfoScene.h"
#include "Classes/launch/CSelectAvatorScene.h"
#include "Classes/launch/LaunchReply.h"
#include "Classes/launch/OwnAccountRequest.h"
#include "Classes/network/CNetUser.h"
#include "Classes/network/CQXRequest.h"
#include "Classes/network/CServerListMgr.h"
#include "Classes/network/CServerLogin.h"
#include "Classes/network/QXReply.h"
#include "Classes/scene/anim/CShowTipView.h"
#include "Classes/scene/sublayer/UIFileSupport.h"
#include "Commom_ios/platform/native/QXPlatForm.h"
#include "extensions/GUI/GXEditBox/GXEditBox.h"
#include "gx/GXDirector.h"

#include <cstring>

using gx::extension::SEL_GXControlHandler;

namespace {

constexpr int kCmdRegist = 1;
constexpr int kCmdAreaLogin = 2200;
constexpr int kBoxZ = 1;

bool LengthIn(const std::string& text, size_t least, size_t most)
{
    return text.size() >= least && text.size() <= most;
}

}  // namespace

CRegistScene::~CRegistScene()
{
    if (m_tipView)
        m_tipView->release();
}

bool CRegistScene::init()
{
    if (!CModalLayer::init())
        return false;
    uifile::Read read = uifile::ReadFile(kUIFile, this, this, this, uifile::ScreenSize());
    if (read.root) {
        AddPlist(read.sheets);
        addChild(read.root);
    }
    gx::GXNode* fix = GetNode("fix_node");
    m_editName = accountdialog::ReplacePlaceholder(GetNode("sprite_name"), fix, kBoxZ, 50, false);
    m_editPwd = accountdialog::ReplacePlaceholder(GetNode("sprite_pwd"), fix, kBoxZ, 30, true);
    m_editPwdConfirm = accountdialog::ReplacePlaceholder(GetNode("sprite_pwd1"), fix, kBoxZ, 30, true);
    // The placeholders that became backgrounds are the boxes' now.
    for (const char* name : {"sprite_name", "sprite_pwd", "sprite_pwd1"})
        m_nodes.erase(name);
    m_tipView = new CShowTipView();
    m_tipView->init();
    addDelegate(m_editName);
    addDelegate(m_editPwdConfirm);
    addDelegate(m_editPwd);
    for (const char* name : {"ctrl_reg", "ctrl_back", "ctrl_close"})
        addDelegate(dynamic_cast<gx::extension::GXControl*>(GetNode(name)));
    return true;
}

void CRegistScene::onBtnRegist(gx::GXObject*, unsigned int)
{
    accountdialog::PlayClick();
    const std::string name = accountdialog::TextOf(m_editName);
    const std::string password = accountdialog::TextOf(m_editPwd);
    const std::string confirmation = accountdialog::TextOf(m_editPwdConfirm);
    int tip = 0;
    if (!LengthIn(name, 6, 29))
        tip = 142;
    else if (!QXPlatForm::CheckEmailFormat(name.c_str()))
        tip = 171;
    else if (!accountdialog::IsAlphanumeric(password))
        tip = 141;
    else if (!LengthIn(password, 6, 29))
        tip = 143;
    else if (password != confirmation)
        tip = 172;
    if (tip != 0) {
        ShowErrorTips(tip, -1);
        return;
    }
    switch (ownaccount::SendRequest(kCmdRegist, "/vq_w_reg", name.c_str(), password.c_str(), this, this)) {
    case ownaccount::Send::Sent:
        accountdialog::ShowBusy(this);
        break;
    case ownaccount::Send::InsecureServer:
        ShowErrorTips(ownaccount::kInsecureServerTip, -1);
        break;
    case ownaccount::Send::NoDevice:
        ShowErrorTips(ownaccount::kNoDeviceTip, -1);
        break;
    }
}

void CRegistScene::onBtnBack(gx::GXObject*, unsigned int)
{
    accountdialog::PlayClick();
    accountdialog::Close(this);
}

void CRegistScene::onMenuItem(gx::GXObject*)
{
}

void CRegistScene::ShowErrorTips(int textId, float y)
{
    if (!m_tipView)
        return;
    m_tipView->SetText(textId);
    accountdialog::ShowTip(this, m_tipView, y);
}

void CRegistScene::ShowTextTip(const char* text, float y)
{
    if (!m_tipView)
        return;
    m_tipView->SetText(text);
    accountdialog::ShowTip(this, m_tipView, y);
}

void CRegistScene::onHttpRequestCompleted(CQXRequest* request)
{
    accountdialog::HideBusy(this);
    if (!request || request->GetState() != CQXRequest::kStateReceived)
        return;
    if (request->GetRequestType() == ownaccount::kRequestType)
        OnRegistReply(request);
    else if (request->GetCMD() == kCmdAreaLogin)
        OnAreaLoginReply(request);
}

void CRegistScene::OnRegistReply(CQXRequest* request)
{
    const LaunchReply reply(request->GetResponseData());
    if (!reply.Root())
        return;
    if (!reply.Succeeded()) {
        ShowTextTip(reply.Attribute("message").c_str(), -1);
        return;
    }
    const TiXmlElement* info = reply.Root()->FirstChildElement("login_info");
    CServerLogin* account = Singleton<CServerLogin>::s_instance;
    CServerListMgr* servers = Singleton<CServerListMgr>::s_instance;
    CNetUser* user = Singleton<CNetUser>::s_instance;
    if (!account || !servers || !user)
        return;
    account->SetUserID(QXReply::Text(info, "userid").c_str());
    account->SetSession(QXReply::Text(info, "session").c_str());
    account->SetUserName(accountdialog::TextOf(m_editName).c_str());
    account->SetPwd(accountdialog::TextOf(m_editPwd).c_str());
    account->SaveLoginInfo();

    const ServerInfoData server = servers->GetSelectConfig();
    const ServerConfig config = servers->GetServerConfig();
    user->SetDomain(server.m_domain.c_str());
    user->SetPlatformID(config.m_platform);
    user->SetAreaID(server.m_id);
    user->SetPayID(server.m_payid);
    user->SetGroupID(config.m_groupid);
    user->LoginArea(server.m_id, config.m_platform, this, this);
}

void CRegistScene::OnAreaLoginReply(CQXRequest* request)
{
    const LaunchReply reply(request->GetResponseData());
    if (!reply.Root())
        return;
    if (!reply.Succeeded()) {
        ShowTextTip(reply.Attribute("message").c_str(), -1);
        return;
    }
    const TiXmlElement* info = reply.Root()->FirstChildElement("login_info");
    if (QXReply::Number(info, "hasreg") == 0) {
        gx::GXDirector::sharedDirector()->replaceScene(CSelectAvatorScene::scene());
        return;
    }
    const std::string userId = QXReply::Text(info, "userid");
    const std::string session = QXReply::Text(info, "session");
    // A session needs both: without them the player stays and may try again.
    if (userId.empty() || session.empty())
        return;
    CNetUser* user = Singleton<CNetUser>::s_instance;
    user->SetUserID(userId.c_str());
    user->SetSessionID(session);
    gx::GXDirector::sharedDirector()->replaceScene(CLoadInitInfoScene::scene());
}

gx::GXNode* CRegistScene::GetNode(const char* name) const
{
    const auto found = m_nodes.find(name ? name : "");
    return found == m_nodes.end() ? nullptr : found->second;
}

gx::ObjectSelector CRegistScene::onResolveGXBGXMenuItemSelector(gx::GXObject* target, const char* name)
{
    if (target != this || !name || std::strcmp(name, "onMenuItem") != 0)
        return nullptr;
    return static_cast<gx::ObjectSelector>(&CRegistScene::onMenuItem);
}

SEL_GXControlHandler CRegistScene::onResolveGXBGXControlSelector(gx::GXObject* target, const char* name)
{
    if (target != this || !name)
        return nullptr;
    if (std::strcmp(name, "BtnClose") == 0 || std::strcmp(name, "BtnBack") == 0)
        return static_cast<SEL_GXControlHandler>(&CRegistScene::onBtnBack);
    if (std::strcmp(name, "BtnReg") == 0)
        return static_cast<SEL_GXControlHandler>(&CRegistScene::onBtnRegist);
    return nullptr;
}

bool CRegistScene::onAssignGXBMemberVariable(gx::GXObject*, const char* name, gx::GXNode* node)
{
    uifile::KeepFirst(m_nodes, name, node);
    return true;
}
