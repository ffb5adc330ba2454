#include "Classes/script/ScreenLua.h"

#include "Classes/scene/dlg/CModalLayer.h"
#include "Classes/scene/sublayer/CListLevelView.h"
#include "Classes/script/EngineTypesLua.h"
#include "Classes/script/GXBProxy.h"

VELMORA_SCRIPT_OBJECT(CModalLayer, "CModalLayer")
VELMORA_SCRIPT_OBJECT(GXBProxy, "GXBProxy")
VELMORA_SCRIPT_OBJECT(CListLevelView, "CListLevelView")

// A touch delegate is any live engine object that is one (a control, a layer).
template <>
struct script::Convert<gx::GXTouchDelegate*> {
    static const char* expected() { return "GXTouchDelegate"; }
    static bool check(lua_State* L, int index) { return get(L, index) != nullptr; }
    static gx::GXTouchDelegate* get(lua_State* L, int index)
    {
        return dynamic_cast<gx::GXTouchDelegate*>(static_cast<gx::GXObject*>(handleOf(L, index, "GXObject")));
    }
};

namespace {

// The screen types in value order, from 0.
const char* const kScreenTypes[] = {
    "E_DEFAULTMENU",       "E_GAMELEVELLIST",     "E_GAMEROUND",        "E_GAMEGROUPVIEW",
    "E_BACKPACKVIEW",      "E_UPGRADEVIEW",       "E_FIGHTLISTEVIEW",   "E_PLUNDERLISTVIEW",
    "E_STOREITEMSVIEW",    "E_FRIENDLISTVIEW",    "E_MSGLLSTVIEW",      "E_MARKLSTVIEW",
    "E_GAMEOBJLISTVIEW",   "E_GAMEBOOKLISTVIEW",  "E_GAMESETTING",      "E_TOWERVIEW",
    "E_TOWERFLOORVIEW",    "E_TOWERBOSSVIEW",     "E_NATIONWARVIEW",    "E_SKILLFIGHTVIEW",
    "E_ACTIVITYVIEW",      "E_SUBMENUNULL",       "E_INFORMATIONVIEW",  "E_FRIENDSLISTVIEW",
    "E_COUNTRYWARDEFAULT", "E_COUNTRYINFO",       "E_COUNTRYTREASURE",  "E_ARENAVIEW",
    "E_RAMENVIEW",         "E_MONEYTREEVIEW",     "E_STRENGTHVIEW",     "E_REINCARNATIONVIEW",
    "E_ROULETTEVIEW",      "E_MORAVIEW",          "E_SUBMENUCOUNT",
};
static_assert(sizeof kScreenTypes / sizeof kScreenTypes[0] == 35, "E_SUBMENUCOUNT is 34");

}  // namespace

int tolua_Screen_open(lua_State* L)
{
    script::Module module(L);
    module.cls<ISubView>("GXLayer").method<&ISubView::getNode>("getNode");
    module.cls<ISubMenu>("ISubView").method<&ISubMenu::InitNormalHeader>("InitNormalHeader");
    module.cls<CListLevelView>("ISubMenu").method<&CListLevelView::ReFreshRoundInfo>("ReFreshRoundInfo");
    module.cls<CModalLayer>("GXLayer").method<&CModalLayer::addDelegate>("addDelegate");
    module.cls<GXBProxy>("GXLayer")
        .function<&GXBProxy::create>("create")
        .method<&GXBProxy::readNodeGraphFromFile>("readNodeGraphFromFile")
        .method<&GXBProxy::setReleaseFlag>("setReleaseFlag")
        .method<&GXBProxy::getReleaseFlag>("getReleaseFlag");
    int value = 0;
    for (const char* name : kScreenTypes)
        module.constant(name, value++);
    return 0;
}
