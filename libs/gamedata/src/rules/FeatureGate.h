#ifndef LIBS_GAMEDATA_SRC_RULES_FEATUREGATE_H
#define LIBS_GAMEDATA_SRC_RULES_FEATUREGATE_H

#include <string>

template <typename T> class CTableCache;
struct Struct_Functionconfig;

// The Struct_Functionconfig ids of the home screen's level-gated features.
enum FeatureId {
    kFeatureTower = 1,
    kFeatureMarks = 2,
    kFeatureCountryWar = 4,
    kFeatureArena = 5,
    kFeatureTreasury = 6,
    kFeatureMoneyTree = 7,
    kFeatureStrength = 10,
};

// True while a player of that level may not open the feature: its row
// exists and the level is below the row's level. A feature without a row is
// always open. When locked and `tip` is given, it receives the row's tip.
bool IsFeatureLocked(const CTableCache<Struct_Functionconfig>& features, int featureId, int playerLevel,
                     std::string* tip = nullptr);

#endif
