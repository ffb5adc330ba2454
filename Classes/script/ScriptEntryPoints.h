#ifndef CLASSES_SCRIPT_SCRIPTENTRYPOINTS_H
#define CLASSES_SCRIPT_SCRIPTENTRYPOINTS_H

class CItemView;
class ISubMenu;
class ISubView;

// The calls through which the home screen and the store hand work to the
// scripts of the resources (the writable copy first). Each runs its file,
// when it has one, then looks the global function up, pushes the arguments
// in order and calls it with their count. A missing file or function
// changes nothing for the caller.
class ScriptEntryPoints {
public:
    ScriptEntryPoints() = delete;

    // "script/MenuBtnsView.lua", then InitMenuBtnsView(home as "ISubMenu").
    static void InitMenuBtnsView(ISubMenu* home);
    // "script/moraView.lua", then ShowMoraView(width, height).
    static void ShowMoraView(int width, int height);
    // SetMessageCount("<count>"), no file run first: the function is
    // expected to be defined already.
    static void SetMessageCount(int count);
    // "script/VipListView.lua", then InitVipListView(store as "ISubView").
    static void InitVipListView(ISubView* store);
    // The top-up script, "business_proxy/purchase_business.lua" under the
    // scripts' folder, run through LuaHelper.
    static void RunTopUp();
    // The same script run by its path, "script/business_proxy/purchase_business.lua".
    static void RunTopUpFile();
    // "script/switchCountry.lua", then ShowSwitchCountryDialog(item id, cell as "CItemView").
    static void ShowSwitchCountryDialog(int itemId, CItemView* cell);
};

#endif
