#ifndef CLASSES_SCRIPT_MAINMENULUA_H
#define CLASSES_SCRIPT_MAINMENULUA_H

struct lua_State;

// Registers the hub for scripts: the global GetMainMenu() (the hub, nil
// outside it) and the class "CMainMenu" (an ISubView) with the hub's
// operations scripts use: GetCurrentSubMenu, ShowErrorTip, ShowTextTip,
// ShowLoadingDlg, CloseLoadding and AddDialog (z 3 when omitted).
int tolua_MainMenu_open(lua_State* L);

#endif
