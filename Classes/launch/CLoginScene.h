#ifndef CLASSES_LAUNCH_CLOGINSCENE_H
#define CLASSES_LAUNCH_CLOGINSCENE_H

#include "Classes/launch/BindAccounterDelegate.h"
#include "Classes/launch/CLaunchScene.h"
#include "Classes/launch/RegisterDelegate.h"
#include "Classes/network/CQXNetDelegate.h"
#include "Classes/platform/SVLoginDelegate.h"
#include "extensions/AssetsManager/AssetsManagerDelegateProtocol.h"
#include "extensions/AssetsManager/VersionConfig.h"

#include <memory>
#include <string>

class CDialogUpdateProgressView;
class TiXmlElement;

// The login scene. Entered, it preselects the recommended server, checks the
// resource version and, when packages are due, runs the resource updater
// behind the update dialog; then it signs into the chosen server and hands
// over to the post-login loader. Until its screen is built it shows nothing
// and signs in with the preselected server.
class CLoginScene : public CLaunchScene,
                    public CQXNetDelegate,
                    public gx::extension::AssetsManagerDelegateProtocol,
                    public SVLoginDelegate,
                    public RegisterDelegate,
                    public BindAccounterDelegate {
public:
    static CLoginScene* create();
    ~CLoginScene() override;
    void onEnter() override;
    // Leaving remembers the recently used servers.
    void onExit() override;

    // The version check and the area login.
    void onHttpRequestCompleted(CQXRequest* request) override;

    void onError(gx::extension::AssetsManager::ErrorCode errorCode) override;
    void onProgress(int percentage) override;
    void onSuccess() override;
    void onInit() override;
    void onInitProgress(int size) override;
    void onFileComplete(int size) override;

    // The platform's account (member id and token) into the account login
    // state; its nick name is kept for the name label.
    void didLogined() override;
    void loginError(int) override {}
    const std::string& GetNickName() const { return m_nickName; }

    // An own-account dialog's success: the account's name is shown and the
    // dialog removed.
    void OnReg(const char* name, gx::GXLayer* layer) override;
    void OnBind(const char* name, gx::GXLayer* layer) override;
    const std::string& GetIdName() const { return m_idName; }

    gx::extension::AssetsManager* GetAssetsManager() const { return m_assetsManager.get(); }
    const gx::extension::VersionConfig& GetVersionConfig() const { return m_versionConfig; }
    CDialogUpdateProgressView* GetUpdateDialog() const { return m_updateDialog; }

    // The "updatechip" element as a version configuration, packages in
    // ascending "val"; false when the element is missing.
    static bool ReadVersionConfig(const TiXmlElement* chip, gx::extension::VersionConfig* config);

private:
    // The chosen server and the configuration's ids into the session.
    void CopyServerToSession();
    void OnVersionReply(CQXRequest* request);
    void OnLoginReply(CQXRequest* request);
    void LoginArea();
    void CloseUpdateDialog();

    bool m_entered = false;
    gx::extension::VersionConfig m_versionConfig;
    std::unique_ptr<gx::extension::AssetsManager> m_assetsManager;
    CDialogUpdateProgressView* m_updateDialog = nullptr;  // the scene's child while open
    std::string m_nickName;
    std::string m_idName;
};

#endif
