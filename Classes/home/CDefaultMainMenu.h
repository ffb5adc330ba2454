#ifndef CLASSES_HOME_CDEFAULTMAINMENU_H
#define CLASSES_HOME_CDEFAULTMAINMENU_H

#include "Classes/network/CQXNetDelegate.h"
#include "Classes/scene/sublayer/ISubMenu.h"

// The home screen: the player's header and name; it reloads the player's
// information from the server whenever it is built or asked to.
class CDefaultMainMenu : public ISubMenu, public CQXNetDelegate {
public:
    // The player level from which the activity news open by themselves.
    static constexpr int kNewsLevel = 3;

    bool init() override;
    // The user-information request behind the busy overlay; the reply
    // refreshes the profile and the header.
    void LoadUserInfo();
    void onHttpRequestCompleted(CQXRequest* request) override;
};

#endif
