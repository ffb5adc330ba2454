/*
 * Checks the 3- and 4-component vector functions and two scalar helpers against hand-worked
 * values. Several calls pass the same vector as input and output, so a function may not overwrite
 * a component it still has to read.
 */
#include "gx/gxmath/mxVec3.h"
#include "gx/gxmath/mxVec4.h"

#include <gtest/gtest.h>

#include "gx/gxmath/mxMat4.h"
#include "gx/gxmath/mxUtility.h"
#include "tests/gx/gxmath/MatrixExpect.h"

namespace {

void expectVec3(const mxVec3& v, float x, float y, float z)
{
    EXPECT_FLOAT_EQ(v.x, x);
    EXPECT_FLOAT_EQ(v.y, y);
    EXPECT_FLOAT_EQ(v.z, z);
}

TEST(mxVecTest, FillAssignSubtract)
{
    mxVec3 a;
    EXPECT_EQ(mxVec3Fill(&a, 1, 2, 3), &a);
    expectVec3(a, 1, 2, 3);
    mxVec3 b;
    EXPECT_EQ(mxVec3Assign(&b, &a), &b);
    expectVec3(b, 1, 2, 3);
    EXPECT_EQ(mxVec3Assign(&b, &b), &b);
    expectVec3(b, 1, 2, 3);
    mxVec3 c = {5, 5, 5};
    mxVec3Subtract(&c, &c, &a);
    expectVec3(c, 4, 3, 2);

    mxVec4 w;
    EXPECT_EQ(mxVec4Fill(&w, 1, 2, 3, 4), &w);
    EXPECT_EQ(w.w, 4.0f);
}

TEST(mxVecTest, NormalizeAndCross)
{
    mxVec3 v = {0, 3, 4};
    // The length is sqrt(9 + 16) = 5, so the components become 3 / 5 and 4 / 5.
    mxVec3Normalize(&v, &v);
    expectVec3(v, 0, 0.6f, 0.8f);

    mxVec3 x = {1, 0, 0};
    mxVec3 y = {0, 1, 0};
    mxVec3 z;
    mxVec3Cross(&z, &x, &y);
    expectVec3(z, 0, 0, 1);
    // The output may be the first input.
    mxVec3 a = {1, 2, 3};
    const mxVec3 b = {4, 5, 6};
    // The result is (2 * 6 - 3 * 5, 3 * 4 - 1 * 6, 1 * 5 - 2 * 4); storing x early would spoil y
    // and z, which still need the old one.
    mxVec3Cross(&a, &a, &b);
    expectVec3(a, -3, 6, -3);
}

TEST(mxVecTest, TransformByAMatrix)
{
    const mxMat4 m = gxmathtest::matrix({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
    mxVec4 v = {1, 0, -1, 2};
    mxVec4Transform(&v, &v, &m);
    // Column 0 − column 2 + 2 × column 3.
    EXPECT_EQ(v.x, 1 - 9 + 26.0f);
    EXPECT_EQ(v.y, 2 - 10 + 28.0f);
    EXPECT_EQ(v.z, 3 - 11 + 30.0f);
    EXPECT_EQ(v.w, 4 - 12 + 32.0f);

    mxMat4 project = gxmathtest::identity();
    project.mat[15] = 2;
    project.mat[12] = 4;
    mxVec3 p = {2, 4, 6};
    // The point is taken with w = 1 and divided by the resulting w of 2: x is (2 + 4) / 2 = 3 and
    // y is 4 / 2 = 2.
    mxVec3TransformCoord(&p, &p, &project);
    expectVec3(p, 3, 2, 3);
}

TEST(mxVecTest, UtilityScalars)
{
    EXPECT_EQ(mxSQR(-3), 9.0f);
    EXPECT_EQ(mxDegreesToRadians(180), 180 * 0.017453f);
    // The factor is rounded, so 180 degrees give about 3.14154, slightly less than pi.
    EXPECT_NE(mxDegreesToRadians(180), 3.14159265f);
}

}  // namespace
