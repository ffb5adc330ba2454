#ifndef CLASSES_LAUNCH_CBINDACCOUNTSCENE_H
#define CLASSES_LAUNCH_CBINDACCOUNTSCENE_H

#include "Classes/network/CQXNetDelegate.h"
#include "Classes/scene/dlg/CModalLayer.h"
#include "extensions/GXBReader/GXBMemberVariableAssigner.h"
#include "extensions/GXBReader/GXBSelectorResolver.h"

#include <map>
#include <string>

namespace gx {
namespace extension {
class GXEditBox;
}
}  // namespace gx

class BindAccounterDelegate;
class CShowTipView;

// The pop-up that signs in with an own account on the account server.
// Accepted, the account is stored on the device, the servers the reply
// lists join the recently used ones, the login type becomes own account
// and the receiver hears OnBind. Its create-account button opens the
// registration in its place.
class CBindAccountScene : public CModalLayer,
                          public gx::extension::GXBSelectorResolver,
                          public gx::extension::GXBMemberVariableAssigner,
                          public CQXNetDelegate {
public:
    static constexpr const char* kUIFile = "BindAccountView.ccbi";
    static constexpr int kOwnAccountLogin = 1;

    ~CBindAccountScene() override;
    // Before init, which puts both into the boxes.
    void SetUserInfo(std::string& name, std::string& password);
    bool init() override;

    // Not owned.
    void SetCallBack(BindAccounterDelegate* callBack) { m_callBack = callBack; }

    void onBtnClose(gx::GXObject* sender, unsigned int controlEvent);
    // Opens the registration in place of this dialog.
    void onBtnBack(gx::GXObject* sender, unsigned int controlEvent);
    void onBtnBindAccount(gx::GXObject* sender, unsigned int controlEvent);
    void onMenuItem(gx::GXObject* sender);
    void ShowErrorTips(int textId, float y);

    void onHttpRequestCompleted(CQXRequest* request) override;

    gx::ObjectSelector onResolveGXBGXMenuItemSelector(gx::GXObject* target, const char* name) override;
    gx::extension::SEL_GXControlHandler onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                      const char* name) override;
    bool onAssignGXBMemberVariable(gx::GXObject* target, const char* name, gx::GXNode* node) override;

    gx::GXNode* GetNode(const char* name) const;
    gx::extension::GXEditBox* GetNameBox() const { return m_editName; }
    gx::extension::GXEditBox* GetPasswordBox() const { return m_editPwd; }
    CShowTipView* GetTipView() const { return m_tipView; }

private:
    std::map<std::string, gx::GXNode*> m_nodes;  // not retained
    BindAccounterDelegate* m_callBack = nullptr;
    gx::extension::GXEditBox* m_editName = nullptr;  // children of "fix_node"
    gx::extension::GXEditBox* m_editPwd = nullptr;
    CShowTipView* m_tipView = nullptr;  // retained
    std::string m_userName;
    std::string m_password;
};

#endif
