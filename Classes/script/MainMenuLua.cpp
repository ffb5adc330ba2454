#include "Classes/script/MainMenuLua.h"

#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/script/EngineTypesLua.h"
#include "Classes/script/ScreenLua.h"

VELMORA_SCRIPT_OBJECT(CMainMenu, "CMainMenu")

namespace {

void addDialogAtDefaultZ(CMainMenu* hub, gx::GXNode* dialog)
{
    hub->AddDialog(dialog);
}

}  // namespace

int tolua_MainMenu_open(lua_State* L)
{
    script::Module module(L);
    module.global("GetMainMenu", &script::globalFunction<&GetMainMenu>);
    module.cls<CMainMenu>("ISubView")
        .method<&CMainMenu::GetCurrentSubMenu>("GetCurrentSubMenu")
        .method<&CMainMenu::ShowErrorTip>("ShowErrorTip")
        .method<&CMainMenu::ShowTextTip>("ShowTextTip")
        .method<&CMainMenu::ShowLoadingDlg>("ShowLoadingDlg")
        .method<&CMainMenu::CloseLoadding>("CloseLoadding")
        .method<&CMainMenu::AddDialog, &addDialogAtDefaultZ>("AddDialog");
    return 0;
}
