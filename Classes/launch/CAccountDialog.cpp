/*
 * Builds the form common to the account pop-ups and carries it from input to stored account.
 * ReadDialog must run first, since it creates the boxes and the tip the other methods use. A
 * derived dialog then passes its texts through FormTip, sends them with SendForm and, once the
 * server accepts, calls StoreAccount. Refusals along the way reach the player through
 * ShowErrorTips.
 */
#include "Classes/launch/CAccountDialog.h"

#include "Classes/launch/AccountDialogSupport.h"
#include "Classes/launch/OwnAccountRequest.h"
#include "Classes/network/CServerLogin.h"
#include "Classes/network/QXReply.h"
#include "Classes/scene/anim/CShowTipView.h"
#include "Classes/scene/sublayer/UIFileSupport.h"
#include "Commom_ios/platform/native/QXPlatForm.h"
#include "extensions/GUI/GXEditBox/GXEditBox.h"

#include <cstring>

CAccountDialog::~CAccountDialog()
{
    if (m_tipView)
        m_tipView->release();
}

void CAccountDialog::ReadDialog(const char* uiFile, int boxZ)
{
    uifile::Read read = uifile::ReadFile(uiFile, this, this, this, uifile::ScreenSize());
    if (read.root) {
        AddPlist(read.sheets);
        addChild(read.root);
    }
    // Looked up only after the read, which fills the named nodes. ReplacePlaceholder takes a
    // missing node and returns null, so both boxes can be null afterwards.
    gx::GXNode* fix = GetNode("fix_node");
    m_editName = accountdialog::ReplacePlaceholder(GetNode("sprite_name"), fix, boxZ, 50, false);
    m_editPwd = accountdialog::ReplacePlaceholder(GetNode("sprite_pwd"), fix, boxZ, 30, true);
    // The placeholders that became backgrounds are the boxes' now.
    for (const char* name : {"sprite_name", "sprite_pwd"})
        m_nodes.erase(name);
    m_tipView = new CShowTipView();
    m_tipView->init();
}

// The first failed check decides the tip, so the order matters. A five-character name gives 142
// before its e-mail format is looked at; an empty password gives 141, not 143, because
// IsAlphanumeric refuses empty text.
int CAccountDialog::FormTip(const std::string& name, const std::string& password,
                            size_t (*length)(const std::string&))
{
    const auto lengthIn = [length](const std::string& text) {
        const size_t n = length(text);
        // Both ends count: 6 and 29 pass, 5 and 30 do not. The password box accepts 30 characters,
        // so a full one is turned down here.
        return n >= 6 && n <= 29;
    };
    if (!lengthIn(name))
        return 142;
    if (!QXPlatForm::CheckEmailFormat(name.c_str()))
        return 171;
    if (!accountdialog::IsAlphanumeric(password))
        return 141;
    if (!lengthIn(password))
        return 143;
    return 0;
}

void CAccountDialog::SendForm(int cmd, const char* path, const std::string& name, const std::string& password)
{
    // Only a request that went out gets the busy layer, because its completion callback is what
    // takes the layer away again.
    switch (ownaccount::SendRequest(cmd, path, name.c_str(), password.c_str(), this, this)) {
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

void CAccountDialog::StoreAccount(CServerLogin* account, pugi::xml_node info)
{
    account->SetUserID(QXReply::Text(info, "userid").c_str());
    account->SetSession(QXReply::Text(info, "session").c_str());
    // The boxes are read again when the reply arrives, so they must still hold the texts that were
    // sent. Saving comes last, after all four values are set.
    account->SetUserName(accountdialog::TextOf(m_editName).c_str());
    account->SetPwd(accountdialog::TextOf(m_editPwd).c_str());
    account->SaveLoginInfo();
}

void CAccountDialog::onMenuItem(gx::GXObject*)
{
}

void CAccountDialog::ShowErrorTips(int textId, float y)
{
    if (!m_tipView)
        return;
    m_tipView->SetText(textId);
    accountdialog::ShowTip(this, m_tipView, y);
}

gx::ObjectSelector CAccountDialog::onResolveGXBGXMenuItemSelector(gx::GXObject* target, const char* name)
{
    // A null result tells the UI file reader that this object has no handler of that name.
    if (target != this || !name || std::strcmp(name, "onMenuItem") != 0)
        return nullptr;
    return static_cast<gx::ObjectSelector>(&CAccountDialog::onMenuItem);
}

