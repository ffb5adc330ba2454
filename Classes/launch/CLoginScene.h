#ifndef CLASSES_LAUNCH_CLOGINSCENE_H
#define CLASSES_LAUNCH_CLOGINSCENE_H

#include "Classes/launch/LaunchRoundEvents.h"
#include "Classes/launch/BindAccounterDelegate.h"
#include "Classes/launch/ForceUpdateManager.h"
#include "Classes/launch/RegisterDelegate.h"
#include "Classes/launch/SelectCallBack.h"
#include "Classes/network/CQXNetDelegate.h"
#include "Classes/network/ServerInfoData.h"
#include "Classes/platform/SVLoginDelegate.h"
#include "Classes/scene/sublayer/ISubView.h"
#include "extensions/AssetsManager/AssetsManagerDelegateProtocol.h"
#include "extensions/AssetsManager/VersionConfig.h"
#include "gx/layers_scenes_transitions_nodes/GXScene.h"

class CDialogUpdateProgressView;
class CModalLoadingLayer;
class CTimeOutDlg;
#include <pugixml.hpp>

// The login scene. Entered, it plays the music and checks the versions:
// a resource update runs behind the update dialog, an application too old
// only calls the platform's update hook, otherwise the platform sign-in
// starts. The player picks the server and sends the area login with
// "BtnLogin"; its reply opens the new-character screen or the post-login
// loader. Failed requests wait in its time-out dialog.
class CLoginScene : public ISubView,
                    public CQXNetDelegate,
                    public SelectCallBack,
                    public RegisterDelegate,
                    public BindAccounterDelegate,
                    public gx::extension::AssetsManagerDelegateProtocol,
                    public SVLoginDelegate {
public:
    static constexpr int kLoadingTag = 1001;
    static constexpr int kLoadingZ = 5;
    static constexpr int kTimeOutZ = kLaunchTimeOutZ;
    static constexpr int kTipZ = 3;
    static constexpr int kSelectorZ = 5;
    static constexpr int kUpdateDialogTag = 123;
    static constexpr int kUpdateDialogZ = 100;
    static constexpr int kVersionRequest = 10000;
    static constexpr int kAreaLoginCmd = 2200;
    // "label_idname" before any account name is known.
    static constexpr int kGuestNameId = 170;

    // A scene holding a new login scene (empty when it does not initialise).
    static gx::GXScene* scene();

    CLoginScene() = default;
    ~CLoginScene() override;

    bool init() override;
    void InitUI();
    void onEnterTransitionDidFinish() override;
    // Stores the recently used servers.
    void onExit() override;
    void update(float delta) override;
    // The busy overlay and the version request.
    void LoadVersion();

    void onBtnLogin(gx::GXObject* sender, unsigned int controlEvent);
    void onBtnRegist(gx::GXObject* sender, unsigned int controlEvent);
    void onBtnSelectServer(gx::GXObject* sender, unsigned int controlEvent);

    void didLogined() override;
    void loginError(int code) override;
    void OnSelect(const ServerInfoData& server, gx::GXLayer* selector) override;
    void OnReg(const char* name, gx::GXLayer* dialog) override;
    void OnBind(const char* name, gx::GXLayer* dialog) override;
    void onHttpRequestCompleted(CQXRequest* request) override;

    void onError(gx::extension::AssetsManager::ErrorCode errorCode) override;
    void onProgress(int percentage) override;
    void onSuccess() override;
    void onInit() override;
    void onInitProgress(int size) override;
    void onFileComplete(int size) override;

    // "updateversion" into the required application version, then ParseVersion.
    void ParseForceUpdateVersion(pugi::xml_node root);
    // "updatechip" into the resource version, packages in ascending "val".
    void ParseVersion(pugi::xml_node root);

    gx::extension::SEL_GXControlHandler onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                      const char* name) override;
    bool onAssignGXBMemberVariable(gx::GXObject* target, const char* name, gx::GXNode* node) override;

    const ServerInfoData& GetServer() const { return m_server; }
    CTimeOutDlg* GetTimeOutDlg() const { return m_timeOutDlg; }
    CModalLoadingLayer* GetLoadingLayer() const { return m_loadingLayer; }
    const gx::extension::VersionConfig& GetVersionConfig() const { return m_versionConfig; }
    const ForceUpdateVersionConfig& GetForceVersionConfig() const { return m_forceVersionConfig; }
    gx::extension::AssetsManager* GetAssetsManager() const { return m_assetsManager; }
    ForceUpdateManager* GetForceUpdateManager() const { return m_forceUpdateManager; }
    CDialogUpdateProgressView* GetUpdateDialog() const { return m_updateDialog; }

private:
    // The chosen server and the configuration's ids into the session.
    void HandOverServer();
    void StartSignIn();
    void OnVersionReply(CQXRequest* request);
    void Decide();
    void OnLoginReply(CQXRequest* request);
    // A floating tip of the text id; the unreadable-reply id has its own text.
    void ShowTip(int textId);
    void ShowLoading();
    void CloseUpdateDialog();

    ServerInfoData m_server;
    CTimeOutDlg* m_timeOutDlg = nullptr;        // one reference
    CModalLoadingLayer* m_loadingLayer = nullptr;  // one reference
    gx::extension::VersionConfig m_versionConfig;
    ForceUpdateVersionConfig m_forceVersionConfig;
    gx::extension::AssetsManager* m_assetsManager = nullptr;  // owned
    ForceUpdateManager* m_forceUpdateManager = nullptr;       // owned
    CDialogUpdateProgressView* m_updateDialog = nullptr;      // the child list holds it
};

#endif
