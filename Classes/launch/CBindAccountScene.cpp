/*
 * Runs the sign-in pop-up from prefilled boxes to a stored login. onBtnBindAccount checks the form
 * and sends it; onHttpRequestCompleted later reads the reply, stores the account and its servers,
 * sets the login type and only then calls the receiver. SetUserInfo has to precede init, which
 * copies the texts into the boxes. The receiver also decides where onBtnBack opens the
 * registration.
 */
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
#include "Classes/utils/LabelHelper.h"
#include "extensions/GUI/GXEditBox/GXEditBox.h"

#include <cstring>

using gx::extension::SEL_GXControlHandler;

namespace {

constexpr int kCmdLogin = 4;
constexpr int kBoxZ = 0;

size_t Characters(const std::string& text)
{
    // Counts UTF-8 characters rather than bytes, so a name with multi-byte letters is measured by
    // what the player sees.
    return StringHelper::UTF8Leng(text.c_str());
}

}  // namespace

void CBindAccountScene::SetUserInfo(std::string& name, std::string& password)
{
    m_userName = name;
    m_password = password;
}

bool CBindAccountScene::init()
{
    // The base for the layer itself; the form is then built by ReadDialog, so everything that
    // touches the boxes or named nodes follows it.
    if (!CModalLayer::init())
        return false;
    ReadDialog(kUIFile, kBoxZ);
    if (m_editName)
        m_editName->setText(m_userName.c_str());
    if (m_editPwd)
        m_editPwd->setText(m_password.c_str());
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
    // login is null both without a receiver and when the receiver is no login scene; the parent
    // then serves as holder. It has to be read before Close, which detaches this dialog.
    gx::GXNode* holder = login ? static_cast<gx::GXNode*>(login) : getParent();
    if (holder) {
        auto* registration = new CRegistScene();
        registration->init();
        registration->SetCallBack(login);
        holder->addChild(registration, accountdialog::kDialogZ);
        // The holder keeps the registration alive from here on.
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
    // A tip of 0 means the form is fine and counts as false, so any other number is shown and
    // nothing is sent.
    if (const int tip = FormTip(name, password, Characters)) {
        ShowErrorTips(tip, -1);
        return;
    }
    SendForm(kCmdLogin, "/vq_w_login", name, password);
}

void CBindAccountScene::onHttpRequestCompleted(CQXRequest* request)
{
    // A request that failed or was never received only lifts the busy layer, leaving the form
    // ready for another try.
    if (!request || request->GetState() != CQXRequest::kStateReceived) {
        accountdialog::HideBusy(this);
        return;
    }
    // Replies to other kinds of request are ignored, and the busy layer stays for the one still
    // awaited.
    if (request->GetRequestType() != ownaccount::kRequestType)
        return;
    const LaunchReply reply(request->GetResponseData());
    if (!reply.Succeeded()) {
        // A reply without a root element carries no code to show, so it ends without a tip.
        if (reply.Root())
            ShowErrorTips(reply.Code(), -1);
        accountdialog::HideBusy(this);
        return;
    }
    CServerLogin* account = Singleton<CServerLogin>::s_instance;
    CServerListMgr* servers = Singleton<CServerListMgr>::s_instance;
    // Checked before anything is stored, so a missing singleton cannot leave the account saved
    // without its servers.
    if (!account || !servers) {
        accountdialog::HideBusy(this);
        return;
    }
    pugi::xml_node info = reply.Root().child("login_info");
    StoreAccount(account, info);

    // The list is optional: without it nothing is added or saved, yet the rebuild below still runs
    // on the servers already kept.
    if (pugi::xml_node list = info.child("svrlist")) {
        for (pugi::xml_node entry = list.child("svr"); entry;
             entry = entry.next_sibling("svr")) {
            ServerInfoData server;
            server.m_id = QXReply::Number(entry, "id");
            servers->AddCacheData(server);
        }
        // The rebuild reads the setting: the listed servers go into it first.
        servers->SaveCacheServer();
    }
    servers->PrecessCacheServer();
    account->SetLoginType(kOwnAccountLogin);
    // Called last, so the receiver finds the account, servers and login type in place. On this
    // path the dialog does not close itself; it hands itself over as the layer.
    if (m_callBack)
        m_callBack->OnBind(accountdialog::TextOf(m_editName).c_str(), this);
}

SEL_GXControlHandler CBindAccountScene::onResolveGXBGXControlSelector(gx::GXObject* target, const char* name)
{
    // The names come from the UI file and must match exactly; "BtnRegist" leads to onBtnBack.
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
