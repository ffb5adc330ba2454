/*
 * Turns restrain fractions into whole percentages.
 */
#include "libs/gamedata/src/rules/ReincarnationRows.h"

#include "libs/gamedata/src/TruncateToInt.h"

int RestrainBasePercent(float restrain)
{
    // Computed in double through 100.0, whereas RestrainPercent stays in float; changing either
    // can shift the truncated result.
    return TruncateToInt(restrain * 100.0);
}

int RestrainPercent(int level, float restrainAdd, int basePercent)
{
    if (level == 0) {
        return basePercent;
    }
    return TruncateToInt(restrainAdd * 100 + basePercent);
}
