#ifndef CLASSES_LAUNCH_CLOADINITINFOSCENE_H
#define CLASSES_LAUNCH_CLOADINITINFOSCENE_H

#include "Classes/launch/CLaunchScene.h"
#include "Classes/network/CQXNetDelegate.h"

// The post-login loader. It reads every table again (an update may have
// replaced the pack) and logs the login at the account server; entered, it
// loads the player (profile, cards, battle team, mark fragments, adventure
// progress), hands each successful reply to the player model and, once every
// reply has come, opens the hub. Until the hub's screens are built the hub
// is an empty scene.
class CLoadInitInfoScene : public CLaunchScene, public CQXNetDelegate {
public:
    static CLoadInitInfoScene* create();
    bool init() override;
    void onEnter() override;
    void onHttpRequestCompleted(CQXRequest* request) override;

private:
    void OpenHub();

    bool m_entered = false;
    int m_pendingReplies = 0;
};

#endif
