/*
 * Pins rounding up to a power of two, where powers and 0 stay as they are.
 */
#include "gx/support/GXUtils.h"

#include <gtest/gtest.h>

namespace {

TEST(GXUtilsTest, NextPowerOfTwo)
{
    struct Case {
        unsigned int value, expected;
    };
    // Above 0x80000000 the next power is 2^32, which does not fit in 32 bits; the result is 0.
    const Case cases[] = {
        {0, 0},          {1, 1},          {2, 2},          {3, 4},           {5, 8},
        {8, 8},          {1024, 1024},    {1025, 2048},    {0x80000000u, 0x80000000u},
        {0x80000001u, 0}, {0xFFFFFFFFu, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(gx::gxNextPOT(c.value), c.expected) << c.value;
    }
}

}  // namespace
