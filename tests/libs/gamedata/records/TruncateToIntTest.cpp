/*
 * Runs one table of doubles through TruncateToInt: fractions drop toward zero, values outside the
 * int range clamp to the nearer limit, and NaN of either sign gives 0.
 */
#include "libs/gamedata/src/TruncateToInt.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>

namespace {

struct TruncateCase {
    double value;
    int expected;
};

TEST(TruncateToInt, TruncatesTowardZeroAndClampsWhatIntCannotHold)
{
    const double inf = std::numeric_limits<double>::infinity();
    // 2147483647.9 passes INT_MAX only by its fraction, while 2147483648.0 is the first whole
    // value that needs the clamp.
    const TruncateCase cases[] = {
        {0.0, 0},
        {-0.0, 0},
        {1.9, 1},
        {-1.9, -1},
        {10.9f, 10},
        {12.0f, 12},
        {FLT_MIN, 0},
        {std::numeric_limits<float>::denorm_min(), 0},
        {2147483647.0, INT_MAX},
        {2147483647.9, INT_MAX},
        {2147483648.0, INT_MAX},
        {-2147483648.0, INT_MIN},
        {-2147483648.9, INT_MIN},
        {-2147483649.0, INT_MIN},
        {FLT_MAX, INT_MAX},
        {-FLT_MAX, INT_MIN},
        {inf, INT_MAX},
        {-inf, INT_MIN},
        {std::nan(""), 0},
        {-std::nan(""), 0},
    };
    for (const TruncateCase& c : cases) {
        EXPECT_EQ(TruncateToInt(c.value), c.expected) << "value " << c.value;
    }
}

}  // namespace
