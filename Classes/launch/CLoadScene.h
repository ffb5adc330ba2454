#ifndef CLASSES_LAUNCH_CLOADSCENE_H
#define CLASSES_LAUNCH_CLOADSCENE_H

#include "Classes/launch/LaunchRoundEvents.h"
#include "Classes/network/CQXNetDelegate.h"
#include "Classes/network/CQXRequestWatcher.h"
#include "Classes/network/ServerConfig.h"
#include "Classes/scene/sublayer/ISubView.h"
#include "Commom_ios/platform/native/NoticeDialog.h"

#include <string>

class CModalLoadingLayer;
class CTimeOutDlg;

// The boot scene: registers the grey program, makes the game's singletons
// and loads the tables, reads the base configuration, sends the activity
// report, shows the boot picture under a busy overlay and asks for the
// server list; with the list (and after the notice page, when there is one)
// the login scene replaces it. Failed requests wait in its time-out dialog.
class CLoadScene : public ISubView, public CQXNetDelegate, public NoticeDialogDelegate, public CQXRequestWatcher {
public:
    // The server-list request's type.
    static constexpr int kServerListRequest = 1000;
    // Tag and z order of the busy overlay; z order of the time-out dialog.
    static constexpr int kLoadingTag = 1001;
    static constexpr int kLoadingZ = 5;
    static constexpr int kTimeOutZ = kLaunchTimeOutZ;
    // The program that draws a sprite in grey.
    static constexpr const char* kGreyProgram = "greysprite";

    CLoadScene();
    ~CLoadScene() override;

    // The boot sequence; always true.
    bool init() override;
    void onExit() override;
    void update(float delta) override;

    // "LogoScene.ccbi" at the window's centre.
    void LoadCCBI();
    void DownLoadServerList();
    void onHttpRequestCompleted(CQXRequest* request) override;
    void didDismissDialog() override;
    // A list reply with code "0" naming at least one server: its notice page
    // and servers into the server list, the recently used servers rebuilt;
    // false, changing nothing, for any other.
    static bool ReadServerList(const std::string& body);

    // Makes the table owner when there is none, then loads every table
    // still empty and the "zh" string table.
    static void loadTables();
    static void registerGreyProgram();

    bool onAssignGXBMemberVariable(gx::GXObject* target, const char* name, gx::GXNode* node) override;
    void OnRequestDestroyed(CQXRequest* request) override;

    bool IsLoadFinished() const { return m_bLoadFinished; }
    const ServerConfig& GetServerConfig() const { return m_serverConfig; }
    CTimeOutDlg* GetTimeOutDlg() const { return m_pTimeOutDlg; }
    CModalLoadingLayer* GetLoadingLayer() const { return m_pLoadingLayer; }

private:
    static void createSingletons();

    bool m_bLoadFinished = false;
    ServerConfig m_serverConfig;
    CTimeOutDlg* m_pTimeOutDlg = nullptr;            // one reference
    CModalLoadingLayer* m_pLoadingLayer = nullptr;  // one reference
    // The list request while it lives: one that waits for a retry holds
    // the scene, so it goes when the scene leaves.
    CQXRequest* m_pListRequest = nullptr;
};

#endif
