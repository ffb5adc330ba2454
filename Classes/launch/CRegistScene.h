#ifndef CLASSES_LAUNCH_CREGISTSCENE_H
#define CLASSES_LAUNCH_CREGISTSCENE_H

#include "Classes/launch/CAccountDialog.h"

class LaunchReply;
class RegisterDelegate;

// The pop-up that creates an own account (an e-mail address and a
// password) on the account server. Accepted, the account is stored on the
// device and the chosen server is entered at once: the new-character
// screen or the post-login loader follows.
class CRegistScene : public CAccountDialog {
public:
    static constexpr const char* kUIFile = "RegisterView.ccbi";

    bool init() override;

    // Not owned; the registration never calls it.
    void SetCallBack(RegisterDelegate* callBack) { m_callBack = callBack; }
    RegisterDelegate* GetCallBack() const { return m_callBack; }

    void onBtnRegist(gx::GXObject* sender, unsigned int controlEvent);
    void onBtnBack(gx::GXObject* sender, unsigned int controlEvent);
    void ShowTextTip(const char* text, float y);

    void onHttpRequestCompleted(CQXRequest* request) override;

    gx::extension::SEL_GXControlHandler onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                      const char* name) override;

    gx::extension::GXEditBox* GetConfirmBox() const { return m_editPwdConfirm; }

private:
    // A readable reply that was refused shows its message; true when it was accepted.
    bool Accepted(const LaunchReply& reply);
    void OnRegistReply(CQXRequest* request);
    void OnAreaLoginReply(CQXRequest* request);

    RegisterDelegate* m_callBack = nullptr;
    gx::extension::GXEditBox* m_editPwdConfirm = nullptr;  // a child of "fix_node"
};

#endif
