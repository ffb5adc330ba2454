/*
 * Publishes static functions of one game class to Lua as a class table. Each entry is a
 * template-made wrapper that checks the script's arguments, calls the C++ function and pushes its
 * result.
 */
#include "Classes/script/GameObjElementLua.h"

#include "Classes/gameobj/CGameObjElement.h"
#include "Classes/script/EngineTypesLua.h"

// Supplies the type name that cls reads below, so it must come before that use.
VELMORA_SCRIPT_NATIVE(CGameObjElement, "CGameObjElement")

int tolua_GameObjElement_open(lua_State* L)
{
    using E = CGameObjElement;
    script::Module module(L);
    // The class table itself is argument 1, so scripts need the colon: in
    // CGameObjElement:GetNinjaIcon(0, "name"), 0 is argument 2 and "name" argument 3. The
    // temporary binder closes the class when this statement ends, before `module` closes the
    // global one.
    module.cls<CGameObjElement>()
        .function<&E::GetNinjaIcon>("GetNinjaIcon")
        .function<&E::GetEquipIcon>("GetEquipIcon")
        .function<&E::GetNinjutsuIcon>("GetNinjutsuIcon")
        .function<&E::GetMarkFragmentIcon>("GetMarkFragmentIcon")
        .function<&E::GetConsumeIcon>("GetConsumeIcon")
        .function<&E::GetNinjaFrame>("GetNinjaFrame")
        .function<&E::GetEquipFrame>("GetEquipFrame")
        .function<&E::GetNinjutsuFrame>("GetNinjutsuFrame")
        .function<&E::GetItemFrame>("GetItemFrame")
        .function<&E::GetTopInlayFrame>("GetTopInlayFrame")
        .function<&E::GetDownInlayFrame>("GetDownInlayFrame")
        .function<&E::GetFrameDragon>("GetFrameDragon")
        .function<&E::SetFrameShadowBack>("SetFrameShadowBack")
        .function<&E::SetFrameShadowFront>("SetFrameShadowFront")
        .function<&E::SetCombatFrameShadowBack>("SetCombatFrameShadowBack")
        .function<&E::SetCombatFrameShadowFront>("SetCombatFrameShadowFront")
        .function<&E::GetQualityColor>("GetQualityColor");
    return 0;
}
