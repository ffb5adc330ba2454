/*
 * Compares a player's level with a feature's table row to tell whether the feature is still shut.
 */
#include "libs/gamedata/src/rules/FeatureGate.h"

#include "libs/gamedata/src/CTableCache.h"
#include "libs/gamedata/src/records/Struct_Functionconfig.h"

#include <cstdint>

bool IsFeatureLocked(const CTableCache<Struct_Functionconfig>& features, int featureId, int playerLevel,
                     std::string* tip)
{
    Struct_Functionconfig row;
    // The 64-bit comparison keeps a negative player level below the row's level.
    if (!features.GetEntry(featureId, &row) || int64_t(playerLevel) >= int64_t(row.m_needlevel)) {
        return false;
    }
    if (tip != nullptr) {
        *tip = row.m_tip;
    }
    return true;
}
