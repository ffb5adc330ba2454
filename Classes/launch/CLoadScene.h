#ifndef CLASSES_LAUNCH_CLOADSCENE_H
#define CLASSES_LAUNCH_CLOADSCENE_H

#include "Classes/launch/CLaunchScene.h"
#include "Classes/network/CQXNetDelegate.h"
#include "Classes/network/CQXRequestWatcher.h"

// The boot scene. It loads the data tables, creates the game's service
// singletons and the registry of icon sheets, reads the base configuration, sends the first activity report
// and asks for the server list; with the list it hands over to the login
// scene. Until the launch screens are built it keeps the splash picture up.
class CLoadScene : public CLaunchScene, public CQXNetDelegate, public CQXRequestWatcher {
public:
    // The server-list request's type.
    static constexpr int kServerListRequest = 1000;

    static CLoadScene* create();
    CLoadScene();
    ~CLoadScene() override;
    bool init() override;
    // A list request still waiting for its retry goes with the scene: it
    // holds the scene, and nobody can retry it any more.
    void onExit() override;

    // The server list: the notice page and every server into the list, the
    // recently used servers rebuilt, then the login scene.
    void onHttpRequestCompleted(CQXRequest* request) override;
    void OnRequestDestroyed(CQXRequest* request) override;

    // Creates the table manager when there is none, then loads every table
    // and the Chinese UI texts; tables that already hold rows are kept.
    static void loadTables();

private:
    CQXRequest* m_pListRequest = nullptr;
};

#endif
