#include "Classes/mainmenu/CMainMenu.h"

namespace {
CMainMenu* s_pMainMenu = nullptr;
}  // namespace

CMainMenu::CMainMenu()
{
    s_pMainMenu = this;
}

CMainMenu::~CMainMenu()
{
    if (s_pMainMenu == this)
        s_pMainMenu = nullptr;
}

CMainMenu* GetMainMenu()
{
    return s_pMainMenu;
}
