#ifndef CLASSES_MAINMENU_CMAINMENU_H
#define CLASSES_MAINMENU_CMAINMENU_H

#include "Classes/mainmenu/ISubMenu.h"

// The in-game hub. Until the screen framework is built it only knows the
// screen it shows; it is the hub while it lives.
class CMainMenu {
public:
    CMainMenu();
    ~CMainMenu();
    CMainMenu(const CMainMenu&) = delete;
    CMainMenu& operator=(const CMainMenu&) = delete;

    // The screen shown now, or null.
    ISubMenu* GetCurrentSubMenu() const { return m_pCurrentSubMenu; }
    void SetCurrentSubMenu(ISubMenu* screen) { m_pCurrentSubMenu = screen; }

private:
    ISubMenu* m_pCurrentSubMenu = nullptr;
};

// The hub, or null before it exists.
CMainMenu* GetMainMenu();

#endif
