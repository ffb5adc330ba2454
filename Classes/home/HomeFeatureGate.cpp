/*
 * Compares the player's level with the feature's row in the configuration table and shows the
 * row's tip when the feature is locked. Tables and player are looked up on each call, so a
 * level-up counts at once.
 */
#include "Classes/home/HomeFeatureGate.h"

#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "libs/gamedata/src/DatabaseMgr.h"
#include "libs/gamedata/src/records/Struct_Functionconfig.h"
#include "libs/gamedata/src/rules/FeatureGate.h"

#include <string>

bool HomeFeatureGate::Pass(int featureId)
{
    DatabaseMgr* tables = DatabaseMgr::s_instance;
    CTableCache<Struct_Functionconfig>* features = tables ? tables->GetTable<Struct_Functionconfig>() : nullptr;
    CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
    // Missing tables leave the feature open too.
    if (!features || !player)
        return true;
    std::string tip;
    // Compared as signed 64-bit numbers, so a negative level is below every gate.
    if (!IsFeatureLocked(*features, featureId, player->GetPlayerInfoData()->m_level, &tip))
        return true;
    // Without a hub the tip is dropped, but the feature still stays shut.
    if (CMainMenu* hub = GetMainMenu())
        hub->ShowTextTip(tip.c_str(), -1);
    return false;
}
