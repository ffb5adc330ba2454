#ifndef CLASSES_SCRIPT_MAINMENULUA_H
#define CLASSES_SCRIPT_MAINMENULUA_H

struct lua_State;

// Registers the hub for scripts: the global GetMainMenu() (the hub, nil
// outside it) and the class "CMainMenu" (an ISubView) with the hub's
// operations scripts use: GetCurrentSubMenu, GetSubContentNode,
// SetCurrentSubMenuType, SetPreSubMenuType, GetCurrentSubMenuType,
// GetActivityMenu, ShowErrorTip, ShowTextTip, ShowLoadingDlg,
// ShowUnvisibleLoadingDlg, CloseLoadding, AddDialog (z 3 when omitted),
// ClearDialogLayer, ShowCommonBox, GetModelLayer, ChangeToSub (a type, or
// a screen and its type), ChangeToActivity, ConvertToMainMenuSpace,
// ShowPurchasList and ShowArenaView.
int tolua_MainMenu_open(lua_State* L);

#endif
