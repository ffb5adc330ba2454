#ifndef CLASSES_LAUNCH_CREGISTSCENE_H
#define CLASSES_LAUNCH_CREGISTSCENE_H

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

class CShowTipView;
class RegisterDelegate;

// The pop-up that creates an own account (an e-mail address and a
// password) on the account server. Accepted, the account is stored on the
// device and the chosen server is entered at once: the new-character
// screen or the post-login loader follows.
class CRegistScene : public CModalLayer,
                     public gx::extension::GXBSelectorResolver,
                     public gx::extension::GXBMemberVariableAssigner,
                     public CQXNetDelegate {
public:
    static constexpr const char* kUIFile = "RegisterView.ccbi";

    ~CRegistScene() override;
    bool init() override;

    // Not owned; the registration never calls it.
    void SetCallBack(RegisterDelegate* callBack) { m_callBack = callBack; }
    RegisterDelegate* GetCallBack() const { return m_callBack; }

    void onBtnRegist(gx::GXObject* sender, unsigned int controlEvent);
    void onBtnBack(gx::GXObject* sender, unsigned int controlEvent);
    void onMenuItem(gx::GXObject* sender);
    void ShowErrorTips(int textId, float y);
    void ShowTextTip(const char* text, float y);

    void onHttpRequestCompleted(CQXRequest* request) override;

    gx::ObjectSelector onResolveGXBGXMenuItemSelector(gx::GXObject* target, const char* name) override;
    gx::extension::SEL_GXControlHandler onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                      const char* name) override;
    bool onAssignGXBMemberVariable(gx::GXObject* target, const char* name, gx::GXNode* node) override;

    gx::GXNode* GetNode(const char* name) const;
    gx::extension::GXEditBox* GetNameBox() const { return m_editName; }
    gx::extension::GXEditBox* GetPasswordBox() const { return m_editPwd; }
    gx::extension::GXEditBox* GetConfirmBox() const { return m_editPwdConfirm; }
    CShowTipView* GetTipView() const { return m_tipView; }

private:
    void OnRegistReply(CQXRequest* request);
    void OnAreaLoginReply(CQXRequest* request);

    std::map<std::string, gx::GXNode*> m_nodes;  // not retained
    RegisterDelegate* m_callBack = nullptr;
    gx::extension::GXEditBox* m_editName = nullptr;  // children of "fix_node"
    gx::extension::GXEditBox* m_editPwd = nullptr;
    gx::extension::GXEditBox* m_editPwdConfirm = nullptr;
    CShowTipView* m_tipView = nullptr;  // retained
};

#endif
