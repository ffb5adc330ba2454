#include "Classes/mainmenu/CMainMenu.h"

#include "Classes/gameobj/UserPlistCache.h"
#include "gx/textures/GXTextureCache.h"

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
    // The icon sheets of the hub's screens go with it, then the textures only the cache still holds.
    if (UserPlistCache* sheets = UserPlistCache::s_instance)
        sheets->RemoveAllPlist();
    gx::GXTextureCache::sharedTextureCache()->removeUnusedTextures();
}

CMainMenu* GetMainMenu()
{
    return s_pMainMenu;
}
