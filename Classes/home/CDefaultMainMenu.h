#ifndef CLASSES_HOME_CDEFAULTMAINMENU_H
#define CLASSES_HOME_CDEFAULTMAINMENU_H

#include "Classes/network/CQXNetDelegate.h"
#include "Classes/scene/UserGuideManager/GuideStepDelegate.h"
#include "Classes/scene/sublayer/ISubMenu.h"

// The home screen: the player's header and name; it reloads the player's
// information from the server whenever it is built or asked to, and takes
// part in the tutorial from the moment it is built.
class CDefaultMainMenu : public ISubMenu, public CQXNetDelegate, public GuideStepDelegate {
public:
    // The player level from which the activity news open by themselves.
    static constexpr int kNewsLevel = 3;

    bool init() override;
    // The due step: a tip, or a mask on the named nodes (the screen's, else the hub's).
    void onStepNext() override;
    // The user-information request behind the busy overlay; the reply
    // refreshes the profile and the header.
    void LoadUserInfo();
    void onHttpRequestCompleted(CQXRequest* request) override;
};

#endif
