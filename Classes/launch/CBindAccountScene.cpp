#include "Classes/launch/CBindAccountScene.h"

#include "Classes/launch/AccountDialogSupport.h"
#include "Classes/launch/BindAccounterDelegate.h"
#include "Classes/launch/CLoginScene.h"
#include "Classes/launch/CRegistScene.h"
#include "Classes/launch/LaunchReply.h"
#include "Classes/launch/OwnAccountRequest.h"
#include "Classes/network/CQXRequest.h"
#include "Classes/network/CServerListMgr.h"
#include "Classes/network/CServerLogin.h"
#include "Classes/network/QXReply.h"
#include "Classes/scene/anim/CShowTipView.h"
#include "Classes/scene/sublayer/UIFileSupport.h"
#include "Classes/utils/LabelHelper.h"
#include "Commom_ios/platform/native/QXPlatForm.h"
#include "extensions/GUI/GXEditBox/GXEditBox.h"

#include <cstring>

using gx::extension::SEL_GXControlHandler;

namespace {

constexpr int kCmdLogin = 4;
constexpr int kBoxZ = 0;

bool CharactersIn(const std::string& text, unsigned int least, unsigned int most)
{
    const unsigned int length = StringHelper::UTF8Leng(text.c_str());
    return length >= least && length <= most;
}

}  // namespace

CBindAccountScene::~CBindAccountScene()
{
    if (m_tipView)
        m_tipView->release();
}

void CBindAccountScene::SetUserInfo(std::string& name, std::string& password)
{
    m_userName = name;
    m_password = password;
}

bool CBindAccountScene::init()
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
    if (m_editName)
        m_editName->setText(m_userName.c_str());
    m_editPwd = accountdialog::ReplacePlaceholder(GetNode("sprite_pwd"), fix, kBoxZ, 30, true);
    if (m_editPwd)
        m_editPwd->setText(m_password.c_str());
    for (const char* name : {"sprite_name", "sprite_pwd"})
        m_nodes.erase(name);
    m_tipView = new CShowTipView();
    m_tipView->init();
    addDelegate(m_editName);
    addDelegate(m_editPwd);
    for (const char* name : {"ctrl_close", "ctrl_login", "ctrl_create"})
        addDelegate(dynamic_cast<gx::extension::GXControl*>(GetNode(name)));
    return true;
}

void CBindAccountScene::onBtnClose(gx::GXObject*, unsigned int)
{
    accountdialog::PlayClick();
    accountdialog::Close(this);
}

void CBindAccountScene::onBtnBack(gx::GXObject*, unsigned int)
{
    // Without a login scene to hold it, the registration opens where this
    // dialog is, with no receiver.
    auto* login = dynamic_cast<CLoginScene*>(m_callBack);
    gx::GXNode* holder = login ? static_cast<gx::GXNode*>(login) : getParent();
    if (holder) {
        auto* registration = new CRegistScene();
        registration->init();
        registration->SetCallBack(login);
        holder->addChild(registration, accountdialog::kDialogZ);
        registration->release();
    }
    accountdialog::PlayClick();
    accountdialog::Close(this);
}

void CBindAccountScene::onBtnBindAccount(gx::GXObject*, unsigned int)
{
    accountdialog::PlayClick();
    const std::string name = accountdialog::TextOf(m_editName);
    const std::string password = accountdialog::TextOf(m_editPwd);
    int tip = 0;
    if (!CharactersIn(name, 6, 29))
        tip = 142;
    else if (!QXPlatForm::CheckEmailFormat(name.c_str()))
        tip = 171;
    else if (!accountdialog::IsAlphanumeric(password))
        tip = 141;
    else if (!CharactersIn(password, 6, 29))
        tip = 143;
    if (tip != 0) {
        ShowErrorTips(tip, -1);
        return;
    }
    switch (ownaccount::SendRequest(kCmdLogin, "/vq_w_login", name.c_str(), password.c_str(), this, this)) {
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

void CBindAccountScene::onMenuItem(gx::GXObject*)
{
}

void CBindAccountScene::ShowErrorTips(int textId, float y)
{
    if (!m_tipView)
        return;
    m_tipView->SetText(textId);
    accountdialog::ShowTip(this, m_tipView, y);
}

void CBindAccountScene::onHttpRequestCompleted(CQXRequest* request)
{
    if (!request || request->GetState() != CQXRequest::kStateReceived) {
        accountdialog::HideBusy(this);
        return;
    }
    if (request->GetRequestType() != ownaccount::kRequestType)
        return;
    const LaunchReply reply(request->GetResponseData());
    if (!reply.Succeeded()) {
        if (reply.Root())
            ShowErrorTips(reply.Code(), -1);
        accountdialog::HideBusy(this);
        return;
    }
    CServerLogin* account = Singleton<CServerLogin>::s_instance;
    CServerListMgr* servers = Singleton<CServerListMgr>::s_instance;
    if (!account || !servers) {
        accountdialog::HideBusy(this);
        return;
    }
    const TiXmlElement* info = reply.Root()->FirstChildElement("login_info");
    account->SetUserID(QXReply::Text(info, "userid").c_str());
    account->SetSession(QXReply::Text(info, "session").c_str());
    account->SetUserName(accountdialog::TextOf(m_editName).c_str());
    account->SetPwd(accountdialog::TextOf(m_editPwd).c_str());
    account->SaveLoginInfo();

    if (const TiXmlElement* list = info ? info->FirstChildElement("svrlist") : nullptr) {
        for (const TiXmlElement* entry = list->FirstChildElement("svr"); entry;
             entry = entry->NextSiblingElement("svr")) {
            ServerInfoData server;
            server.m_id = QXReply::Number(entry, "id");
            servers->AddCacheData(server);
        }
        // The rebuild reads the setting: the listed servers go into it first.
        servers->SaveCacheServer();
    }
    servers->PrecessCacheServer();
    account->SetLoginType(kOwnAccountLogin);
    if (m_callBack)
        m_callBack->OnBind(accountdialog::TextOf(m_editName).c_str(), this);
}

gx::GXNode* CBindAccountScene::GetNode(const char* name) const
{
    const auto found = m_nodes.find(name ? name : "");
    return found == m_nodes.end() ? nullptr : found->second;
}

gx::ObjectSelector CBindAccountScene::onResolveGXBGXMenuItemSelector(gx::GXObject* target, const char* name)
{
    if (target != this || !name || std::strcmp(name, "onMenuItem") != 0)
        return nullptr;
    return static_cast<gx::ObjectSelector>(&CBindAccountScene::onMenuItem);
}

SEL_GXControlHandler CBindAccountScene::onResolveGXBGXControlSelector(gx::GXObject* target, const char* name)
{
    if (target != this || !name)
        return nullptr;
    if (std::strcmp(name, "BtnClose") == 0)
        return static_cast<SEL_GXControlHandler>(&CBindAccountScene::onBtnClose);
    if (std::strcmp(name, "BtnRegist") == 0)
        return static_cast<SEL_GXControlHandler>(&CBindAccountScene::onBtnBack);
    if (std::strcmp(name, "BtnLogin") == 0)
        return static_cast<SEL_GXControlHandler>(&CBindAccountScene::onBtnBindAccount);
    return nullptr;
}

bool CBindAccountScene::onAssignGXBMemberVariable(gx::GXObject*, const char* name, gx::GXNode* node)
{
    uifile::KeepFirst(m_nodes, name, node);
    return true;
}
