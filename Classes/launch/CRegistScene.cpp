/*
 * Checks the registration form, sends it to the account server and, once the account is stored,
 * logs in to the selected area without another tap. Both replies arrive in the same callback,
 * which tells them apart by request type and command number. The first reply fills the session
 * singleton and starts the area login; the second opens the character screen or stores the user
 * and session ids and moves on to the loader. A refused reply stops the chain and leaves the
 * dialog open.
 */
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
#include "extensions/GUI/GXEditBox/GXEditBox.h"
#include "gx/GXDirector.h"

#include <cstring>

using gx::extension::SEL_GXControlHandler;

namespace {

constexpr int kCmdRegist = 1;
constexpr int kCmdAreaLogin = 2200;
constexpr int kBoxZ = 1;

// Handed to FormTip() as its measure of a text. It counts bytes, not characters, so a single UTF-8
// character of three bytes counts as 3.
size_t Bytes(const std::string& text)
{
    return text.size();
}

}  // namespace

bool CRegistScene::init()
{
    if (!CModalLayer::init())
        return false;
    ReadDialog(kUIFile, kBoxZ);
    m_editPwdConfirm =
        accountdialog::ReplacePlaceholder(GetNode("sprite_pwd1"), GetNode("fix_node"), kBoxZ, 30, true);
    // The edit box has taken the placeholder's place, so the name is dropped and a later GetNode()
    // cannot return the replaced node.
    m_nodes.erase("sprite_pwd1");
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
    int tip = FormTip(name, password, Bytes);
    // The passwords are compared only when FormTip() had no objection (0), so one tip is shown at
    // a time and its own findings come first.
    if (tip == 0 && password != confirmation)
        tip = 172;
    if (tip != 0) {
        ShowErrorTips(tip, -1);
        return;
    }
    SendForm(kCmdRegist, "/vq_w_reg", name, password);
}

void CRegistScene::onBtnBack(gx::GXObject*, unsigned int)
{
    accountdialog::PlayClick();
    accountdialog::Close(this);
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
    // The overlay comes down before the state is looked at, so a failed request does not leave it
    // covering the dialog.
    accountdialog::HideBusy(this);
    if (!request || request->GetState() != CQXRequest::kStateReceived)
        return;
    if (request->GetRequestType() == ownaccount::kRequestType)
        OnRegistReply(request);
    else if (request->GetCMD() == kCmdAreaLogin)
        OnAreaLoginReply(request);
}

bool CRegistScene::Accepted(const LaunchReply& reply)
{
    // A reply without a root has no message to show, so it is turned down silently.
    if (!reply.Root())
        return false;
    if (!reply.Succeeded()) {
        ShowTextTip(reply.Attribute("message").c_str(), -1);
        return false;
    }
    return true;
}

void CRegistScene::OnRegistReply(CQXRequest* request)
{
    const LaunchReply reply(request->GetResponseData());
    if (!Accepted(reply))
        return;
    pugi::xml_node info = reply.Root().child("login_info");
    CServerLogin* account = Singleton<CServerLogin>::s_instance;
    CServerListMgr* servers = Singleton<CServerListMgr>::s_instance;
    CNetUser* user = Singleton<CNetUser>::s_instance;
    // Tested before StoreAccount(), so a missing singleton leaves nothing stored.
    if (!account || !servers || !user)
        return;
    StoreAccount(account, info);

    const ServerInfoData server = servers->GetSelectConfig();
    const ServerConfig config = servers->GetServerConfig();
    // The values of the chosen server and its configuration go into the session first. LoginArea()
    // comes last because it starts the next request, whose reply ends in OnAreaLoginReply().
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
    if (!Accepted(reply))
        return;
    pugi::xml_node info = reply.Root().child("login_info");
    // Decided before the ids are read: with "hasreg" 0 the player goes to the character screen,
    // and no user or session id is needed yet.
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

SEL_GXControlHandler CRegistScene::onResolveGXBGXControlSelector(gx::GXObject* target, const char* name)
{
    // The handlers are cast to a base-class member pointer, which may only be called on a
    // CRegistScene. The target test ensures that.
    if (target != this || !name)
        return nullptr;
    if (std::strcmp(name, "BtnClose") == 0 || std::strcmp(name, "BtnBack") == 0)
        return static_cast<SEL_GXControlHandler>(&CRegistScene::onBtnBack);
    if (std::strcmp(name, "BtnReg") == 0)
        return static_cast<SEL_GXControlHandler>(&CRegistScene::onBtnRegist);
    return nullptr;
}
