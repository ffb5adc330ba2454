#ifndef CLASSES_SCRIPT_SCREENLUA_H
#define CLASSES_SCRIPT_SCREENLUA_H

#include "Classes/scene/sublayer/ISubMenu.h"
#include "Classes/script/LuaBinding.h"

VELMORA_SCRIPT_OBJECT(ISubView, "ISubView")
VELMORA_SCRIPT_OBJECT(ISubMenu, "ISubMenu")

class CActivityDefaultView;
VELMORA_SCRIPT_OBJECT(CActivityDefaultView, "CActivityDefaultView")

// Registers the screen framework for scripts: "ISubView" (a GXLayer;
// getNode), "ISubMenu" (an ISubView; InitNormalHeader), the chapter list
// "CListLevelView" (an ISubMenu; ReFreshRoundInfo), "CModalLayer" (a
// GXLayer; addDelegate), the UI-file proxy "GXBProxy" (a GXLayer; create,
// readNodeGraphFromFile, setReleaseFlag, getReleaseFlag), the activity
// frame "CActivityDefaultView" (an ISubMenu; GetFromTokara, GetFromNan),
// the store cell "CItemView" (an ISubView; initPray, initGiftPack,
// initConsum), the settings dialog "CGameSettingView" (a GXNode; create),
// the global SetLabelText(node, text) (true when the node is a label, whose
// text it sets) and the screen types E_DEFAULTMENU (0) to E_SUBMENUCOUNT (34).
int tolua_Screen_open(lua_State* L);

#endif
