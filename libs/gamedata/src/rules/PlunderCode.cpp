#include "libs/gamedata/src/rules/PlunderCode.h"

#include <cstdint>

unsigned PlunderChanceCode(int targetLevel, int playerLevel)
{
    // Wide enough that no pair of int levels overflows.
    const int64_t difference = int64_t(targetLevel) - playerLevel;
    if (difference > 0) {
        return static_cast<unsigned>(difference);
    }
    if (difference == 0) {
        return 1;
    }
    return static_cast<unsigned>(300 - difference);
}
