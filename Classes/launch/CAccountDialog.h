#ifndef CLASSES_LAUNCH_CACCOUNTDIALOG_H
#define CLASSES_LAUNCH_CACCOUNTDIALOG_H

#include "Classes/network/CQXNetDelegate.h"
#include "Classes/scene/dlg/CUIFileDialog.h"

#include <map>
#include <string>

namespace gx {
namespace extension {
class GXEditBox;
}
}  // namespace gx

class CServerLogin;
class CShowTipView;
#include <pugixml.hpp>

// What the registration and the account-login pop-ups share: the UI file
// with an e-mail and a password box in place of its placeholders, the tip,
// the form's checks, sending the form and storing the accepted account.
class CAccountDialog : public CUIFileDialog,
                       public CQXNetDelegate {
public:
    ~CAccountDialog() override;

    void onMenuItem(gx::GXObject* sender);
    void ShowErrorTips(int textId, float y);

    gx::ObjectSelector onResolveGXBGXMenuItemSelector(gx::GXObject* target, const char* name) override;

    gx::extension::GXEditBox* GetNameBox() const { return m_editName; }
    gx::extension::GXEditBox* GetPasswordBox() const { return m_editPwd; }
    CShowTipView* GetTipView() const { return m_tipView; }

protected:
    // Reads the file, puts the boxes at `boxZ` on "fix_node" in place of
    // "sprite_name" and "sprite_pwd" and makes the tip.
    void ReadDialog(const char* uiFile, int boxZ);
    // The tip the name and the password earn, 0 for none; `length`
    // measures both.
    static int FormTip(const std::string& name, const std::string& password,
                       size_t (*length)(const std::string&));
    // Sends the boxes' name and password; busy while it runs, a tip when
    // it cannot be sent.
    void SendForm(int cmd, const char* path, const std::string& name, const std::string& password);
    // The reply's user id and session with the boxes' name and password,
    // saved on the device.
    void StoreAccount(CServerLogin* account, pugi::xml_node info);

    gx::extension::GXEditBox* m_editName = nullptr;  // children of "fix_node"
    gx::extension::GXEditBox* m_editPwd = nullptr;
    CShowTipView* m_tipView = nullptr;  // retained
};

#endif
