#include "libs/gamedata/src/TruncateToInt.h"

#include <climits>
#include <cmath>

int TruncateToInt(double value)
{
    if (std::isnan(value)) {
        return 0;
    }
    // Both bounds are exact in double; anything that truncates into range
    // lies strictly between INT_MIN - 1 and INT_MAX + 1.
    if (value <= static_cast<double>(INT_MIN) - 1.0) {
        return INT_MIN;
    }
    if (value >= static_cast<double>(INT_MAX) + 1.0) {
        return INT_MAX;
    }
    return static_cast<int>(value);
}
