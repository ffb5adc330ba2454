#ifndef CLASSES_HOME_CDEFAULTMAINMENU_H
#define CLASSES_HOME_CDEFAULTMAINMENU_H

#include "Classes/scene/sublayer/ISubMenu.h"

// The home screen. Until it is built it counts the user-information
// requests it was asked to send.
class CDefaultMainMenu : public ISubMenu {
public:
    // Sends the user-information request; the reply refreshes the screen.
    void LoadUserInfo() { ++m_userInfoRequests; }
    int userInfoRequests() const { return m_userInfoRequests; }

private:
    int m_userInfoRequests = 0;
};

#endif
