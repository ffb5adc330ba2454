/*
 * Maps strength levels and stone counts to table rows and chances, and works out the stat gain.
 */
#include "libs/gamedata/src/rules/StrengthRows.h"

#include "libs/gamedata/src/TruncateToInt.h"
#include "libs/gamedata/src/records/Struct_Ninjastrength.h"

#include <cstdint>

int StrengthMaxLevel(int rows)
{
    return rows > 0 ? rows / 2 : 0;
}

int StrengthRowId(int level, int maxLevel, StarStone stone)
{
    // With 20 rows the maximum is 10: level 0 uses row 1 or 11, level 9 uses row 10 or 20.
    return stone == StarStone::kSmall ? level + 1 : level + maxLevel + 1;
}

int StrengthRate(const Struct_Ninjastrength& row, int stones)
{
    switch (stones) {
    case 1: return static_cast<int>(row.m_rate1);
    case 2: return static_cast<int>(row.m_rate2);
    case 3: return static_cast<int>(row.m_rate3);
    case 4: return static_cast<int>(row.m_rate4);
    default: return 0;
    }
}

int StrengthGain(float addRate, int minimum, int maximum)
{
    // The sum is widened so two large ints cannot overflow. A rate of 0.5 on 100 and 200 gives
    // 150, halved to 75.
    const float scaled = addRate * static_cast<float>(int64_t(minimum) + maximum);
    return TruncateToInt(scaled * 0.5);
}
