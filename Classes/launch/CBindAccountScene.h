#ifndef CLASSES_LAUNCH_CBINDACCOUNTSCENE_H
#define CLASSES_LAUNCH_CBINDACCOUNTSCENE_H

#include "Classes/launch/CAccountDialog.h"

#include <string>

class BindAccounterDelegate;

// The pop-up that signs in with an own account on the account server.
// Accepted, the account is stored on the device, the servers the reply
// lists join the recently used ones, the login type becomes own account
// and the receiver hears OnBind. Its create-account button opens the
// registration in its place.
class CBindAccountScene : public CAccountDialog {
public:
    static constexpr const char* kUIFile = "BindAccountView.ccbi";
    static constexpr int kOwnAccountLogin = 1;

    // Before init, which puts both into the boxes.
    void SetUserInfo(std::string& name, std::string& password);
    bool init() override;

    // Not owned.
    void SetCallBack(BindAccounterDelegate* callBack) { m_callBack = callBack; }

    void onBtnClose(gx::GXObject* sender, unsigned int controlEvent);
    // Opens the registration in place of this dialog.
    void onBtnBack(gx::GXObject* sender, unsigned int controlEvent);
    void onBtnBindAccount(gx::GXObject* sender, unsigned int controlEvent);

    void onHttpRequestCompleted(CQXRequest* request) override;

    gx::extension::SEL_GXControlHandler onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                      const char* name) override;

private:
    BindAccounterDelegate* m_callBack = nullptr;
    std::string m_userName;
    std::string m_password;
};

#endif
