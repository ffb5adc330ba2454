/*
 * Makes the game's screens usable from Lua by telling the script module which classes, methods,
 * globals and constants exist. The type declarations at the top give each C++ class its script
 * name, and the opening function then uses those types to register the members. Two additions
 * carry logic of their own: a conversion that finds the touch delegate inside an engine object,
 * and a label setter that tests the node's kind first. Screen types come from one table, which a
 * build-time check ties to the enumeration.
 */
#include "Classes/script/ScreenLua.h"

#include "Classes/home/CGameSettingView.h"
#include "Classes/home/CItemView.h"
#include "Classes/scene/MainMenu/SubMenuType.h"
#include "Classes/scene/dlg/CModalLayer.h"
#include "Classes/scene/sublayer/CListLevelView.h"
#include "Classes/scene/sublayer/CMyBackpackView.h"
#include "Classes/scene/sublayer/UIFileSupport.h"
#include "Classes/scene/sublayer/activity/CActivityDefaultView.h"
#include "Classes/script/EngineTypesLua.h"
#include "Classes/script/GXBProxy.h"
#include "gx/label_nodes/GXLabelBMFont.h"
#include "gx/label_nodes/GXLabelTTF.h"

#include <utility>

// ISubView, ISubMenu and CActivityDefaultView get their script names in the header instead, so
// that other bindings can use them too.
VELMORA_SCRIPT_OBJECT(CModalLayer, "CModalLayer")
VELMORA_SCRIPT_OBJECT(GXBProxy, "GXBProxy")
VELMORA_SCRIPT_OBJECT(CListLevelView, "CListLevelView")
VELMORA_SCRIPT_OBJECT(CMyBackpackView, "CMyBackpackView")
VELMORA_SCRIPT_OBJECT(CItemView, "CItemView")
VELMORA_SCRIPT_OBJECT(CGameSettingView, "CGameSettingView")

// A touch delegate is any live engine object that is one (a control, a layer).
template <>
struct script::Convert<gx::GXTouchDelegate*> {
    static const char* expected() { return "GXTouchDelegate"; }
    // Runs the whole lookup, so an object that is no touch delegate is refused here, just as a
    // missing handle is.
    static bool check(lua_State* L, int index) { return get(L, index) != nullptr; }
    static gx::GXTouchDelegate* get(lua_State* L, int index)
    {
        // The handle is taken as a GXObject first because that is the type it is looked up by. The
        // dynamic cast then crosses to the delegate base and adjusts the address; a plain
        // reinterpretation would point at the wrong part of the object. A null handle stays null.
        return dynamic_cast<gx::GXTouchDelegate*>(static_cast<gx::GXObject*>(handleOf(L, index, "GXObject")));
    }
};

namespace {

// Builds the script name from the enumerator itself, so the two can't drift apart.
#define SCREEN_TYPE(name) {#name, name}
const std::pair<const char*, SUBMENUTYPE> kScreenTypes[] = {
    SCREEN_TYPE(E_DEFAULTMENU),       SCREEN_TYPE(E_GAMELEVELLIST),     SCREEN_TYPE(E_GAMEROUND),
    SCREEN_TYPE(E_GAMEGROUPVIEW),     SCREEN_TYPE(E_BACKPACKVIEW),      SCREEN_TYPE(E_UPGRADEVIEW),
    SCREEN_TYPE(E_FIGHTLISTEVIEW),    SCREEN_TYPE(E_PLUNDERLISTVIEW),   SCREEN_TYPE(E_STOREITEMSVIEW),
    SCREEN_TYPE(E_FRIENDLISTVIEW),    SCREEN_TYPE(E_MSGLLSTVIEW),       SCREEN_TYPE(E_MARKLSTVIEW),
    SCREEN_TYPE(E_GAMEOBJLISTVIEW),   SCREEN_TYPE(E_GAMEBOOKLISTVIEW),  SCREEN_TYPE(E_GAMESETTING),
    SCREEN_TYPE(E_TOWERVIEW),         SCREEN_TYPE(E_TOWERFLOORVIEW),    SCREEN_TYPE(E_TOWERBOSSVIEW),
    SCREEN_TYPE(E_NATIONWARVIEW),     SCREEN_TYPE(E_SKILLFIGHTVIEW),    SCREEN_TYPE(E_ACTIVITYVIEW),
    SCREEN_TYPE(E_SUBMENUNULL),       SCREEN_TYPE(E_INFORMATIONVIEW),   SCREEN_TYPE(E_FRIENDSLISTVIEW),
    SCREEN_TYPE(E_COUNTRYWARDEFAULT), SCREEN_TYPE(E_COUNTRYINFO),       SCREEN_TYPE(E_COUNTRYTREASURE),
    SCREEN_TYPE(E_ARENAVIEW),         SCREEN_TYPE(E_RAMENVIEW),         SCREEN_TYPE(E_MONEYTREEVIEW),
    SCREEN_TYPE(E_STRENGTHVIEW),      SCREEN_TYPE(E_REINCARNATIONVIEW), SCREEN_TYPE(E_ROULETTEVIEW),
    SCREEN_TYPE(E_MORAVIEW),          SCREEN_TYPE(E_SUBMENUCOUNT),
};
#undef SCREEN_TYPE
// The + 1 is for E_SUBMENUCOUNT, which has a row too: with a value of 34 the table needs 35 rows.
// An enumerator added before it without a row stops the build.
static_assert(sizeof kScreenTypes / sizeof kScreenTypes[0] == E_SUBMENUCOUNT + 1, "every screen type");

// A label's text from a script: true when the node is a label of either kind.
bool setLabelText(gx::GXNode* label, const char* text)
{
    // A null node fails both casts and answers false, with nothing written.
    if (!dynamic_cast<gx::GXLabelTTF*>(label) && !dynamic_cast<gx::GXLabelBMFont*>(label))
        return false;
    uifile::SetText(label, text, true);
    return true;
}

}  // namespace

int tolua_Screen_open(lua_State* L)
{
    script::Module module(L);
    module.cls<ISubView>("GXLayer").method<&ISubView::getNode>("getNode");
    module.cls<ISubMenu>("ISubView").method<&ISubMenu::InitNormalHeader>("InitNormalHeader");
    module.cls<CListLevelView>("ISubMenu").method<&CListLevelView::ReFreshRoundInfo>("ReFreshRoundInfo");
    module.cls<CMyBackpackView>("ISubMenu").method<&CMyBackpackView::ReFreshData>("ReFreshData");
    // Registered as a plain global, since it belongs to no class.
    module.global("getMyBackpackView", &script::globalFunction<&getMyBackpackView>);
    module.global("SetLabelText", &script::globalFunction<&setLabelText>);
    module.cls<CModalLayer>("GXLayer").method<&CModalLayer::addDelegate>("addDelegate");
    // create goes in as a function because it is called without an object; the other three need a
    // proxy to act on.
    module.cls<GXBProxy>("GXLayer")
        .function<&GXBProxy::create>("create")
        .method<&GXBProxy::readNodeGraphFromFile>("readNodeGraphFromFile")
        .method<&GXBProxy::setReleaseFlag>("setReleaseFlag")
        .method<&GXBProxy::getReleaseFlag>("getReleaseFlag");
    module.cls<CActivityDefaultView>("ISubMenu")
        .method<&CActivityDefaultView::GetFromTokara>("GetFromTokara")
        .method<&CActivityDefaultView::GetFromNan>("GetFromNan");
    module.cls<CItemView>("ISubView")
        .method<&CItemView::initPray>("initPray")
        .method<&CItemView::initGiftPack>("initGiftPack")
        .method<&CItemView::initConsum>("initConsum");
    module.cls<CGameSettingView>("GXNode").function<&CGameSettingView::create>("create");
    // The names become script constants, so a script can write E_ARENAVIEW where it would
    // otherwise need the number.
    for (const auto& type : kScreenTypes)
        module.constant(type.first, type.second);
    return 0;
}
