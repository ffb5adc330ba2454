/*
 * Exposes the hub to scripts. The open function registers a global getter and the class, and ties
 * each script name to a CMainMenu member or to an adapter defined above it. The adapters stand in
 * where a member's own form does not suit a script: a default argument, an overload, a reference
 * to be taken, a return type to be narrowed.
 */
#include "Classes/script/MainMenuLua.h"

#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/sublayer/activity/CActivityDefaultView.h"
#include "Classes/script/EngineTypesLua.h"
#include "Classes/script/PlayerModelLua.h"
#include "Classes/script/ScreenLua.h"

VELMORA_SCRIPT_OBJECT(CMainMenu, "CMainMenu")

namespace {

// A default argument is lost when a member is bound by its address, so the short form needs a
// function that makes the call in C++.
void addDialogAtDefaultZ(CMainMenu* hub, gx::GXNode* dialog)
{
    hub->AddDialog(dialog);
}

// A type without a screen changes nothing.
void changeToType(CMainMenu* hub, SUBMENUTYPE type)
{
    hub->ChangeToSub(type);
}

// The hub takes a reference of its own: the script's object stays the
// engine's until the switch takes it.
void changeToScreen(CMainMenu* hub, ISubMenu* screen, SUBMENUTYPE type)
{
    screen->retain();
    hub->ChangeToSub(screen, type);
}

// The activity frame as itself, so that scripts reach its flags.
CActivityDefaultView* activityMenu(CMainMenu* hub)
{
    // The cast gives null both when there is no activity menu and when it is of another class.
    return dynamic_cast<CActivityDefaultView*>(hub->GetActivityMenu());
}

}  // namespace

int tolua_MainMenu_open(lua_State* L)
{
    script::Module module(L);
    module.global("GetMainMenu", &script::globalFunction<&GetMainMenu>);
    // AddDialog and ChangeToSub list two functions each, the form with more arguments first.
    module.cls<CMainMenu>("ISubView")
        .method<&CMainMenu::GetCurrentSubMenu>("GetCurrentSubMenu")
        .method<&CMainMenu::GetSubContentNode>("GetSubContentNode")
        .method<&CMainMenu::SetCurrentSubMenuType>("SetCurrentSubMenuType")
        .method<&CMainMenu::SetPreSubMenuType>("SetPreSubMenuType")
        .method<&CMainMenu::GetCurrentSubMenuType>("GetCurrentSubMenuType")
        .method<&activityMenu>("GetActivityMenu")
        .method<&CMainMenu::ShowErrorTip>("ShowErrorTip")
        .method<&CMainMenu::ShowTextTip>("ShowTextTip")
        .method<&CMainMenu::ShowLoadingDlg>("ShowLoadingDlg")
        .method<&CMainMenu::ShowUnvisibleLoadingDlg>("ShowUnvisibleLoadingDlg")
        .method<&CMainMenu::CloseLoadding>("CloseLoadding")
        .method<&CMainMenu::AddDialog, &addDialogAtDefaultZ>("AddDialog")
        .method<&CMainMenu::ClearDialogLayer>("ClearDialogLayer")
        .method<&CMainMenu::ShowCommonBox>("ShowCommonBox")
        .method<&CMainMenu::GetModelLayer>("GetModelLayer")
        .method<&changeToScreen, &changeToType>("ChangeToSub")
        .method<&CMainMenu::ChangeToActivity>("ChangeToActivity")
        .method<&CMainMenu::ConvertToMainMenuSpace>("ConvertToMainMenuSpace")
        .method<&CMainMenu::ShowPurchasList>("ShowPurchasList")
        .method<&CMainMenu::ShowArenaView>("ShowArenaView");
    return 0;
}
