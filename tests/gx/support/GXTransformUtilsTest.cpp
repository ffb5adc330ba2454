/*
 * Checks where the six numbers of an affine transform land in a 16-element GL matrix.
 */
#include "gx/support/GXTransformUtils.h"

#include <gtest/gtest.h>

namespace {

TEST(GXTransformUtilsTest, AffineBecomesAColumnMajorMatrix)
{
    float m[16];
    // The prefill exposes any element the conversion leaves unwritten, the zeros included.
    for (float& value : m) {
        value = -99.0f;
    }
    gx::CGAffineToGL(gx::__GXAffineTransformMake(1, 2, 3, 4, 5, 6), m);
    const float expected[16] = {1, 2, 0, 0, 3, 4, 0, 0, 0, 0, 1, 0, 5, 6, 0, 1};
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(m[i], expected[i]) << "element " << i;
    }
}

}  // namespace
