/*
 * Scales coin amounts by a share and cuts the result to whole silver.
 */
#include "libs/gamedata/src/rules/DuelFigures.h"

#include "libs/gamedata/src/TruncateToInt.h"

#include <cstdint>

int DuelSilverWon(int opponentCoin, float share)
{
    return TruncateToInt(static_cast<float>(opponentCoin) * share);
}

int DuelSilverLost(int playerSilver, float share)
{
    // Widened before negating, since minus the lowest int does not fit an int.
    return TruncateToInt(static_cast<float>(-int64_t(playerSilver)) * share);
}
