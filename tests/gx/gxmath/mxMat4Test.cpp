/*
 * Checks the 4x4 matrix functions against hand-worked values and a plain triple-loop product. A
 * matrix is a column-major array of 16 floats: row r of column c is at index c * 4 + r, so a
 * translation sits in elements 12 to 14. Results are written through the first argument. An
 * inverse or perspective that cannot be computed returns null and leaves the output as it was, so
 * outputs are filled with a known pattern where a leftover or unwanted write would matter.
 */
#include "gx/gxmath/mxMat4.h"

#include <gtest/gtest.h>

#include <cmath>

#include "gx/gxmath/mxVec4.h"
#include "tests/gx/gxmath/MatrixExpect.h"

namespace {

using gxmathtest::identity;
using gxmathtest::matricesEqual;
using gxmathtest::matricesNear;
using gxmathtest::matrix;

// Column-major product written out element by element.
mxMat4 referenceProduct(const mxMat4& a, const mxMat4& b)
{
    mxMat4 out;
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) {
                sum += a.mat[k * 4 + r] * b.mat[c * 4 + k];
            }
            out.mat[c * 4 + r] = sum;
        }
    }
    return out;
}

// kA doubles as a fill pattern: its elements are all different and nonzero, so a stale or
// overwritten one shows up. kB has an inverse and serves as the general case for inversion.
const mxMat4 kA = matrix({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
const mxMat4 kB = matrix({0.5f, -1, 2, 0, 3, 0.25f, -2, 1, 1, 1, 1, 1, -4, 2, 0, 1});

TEST(mxMat4Test, IdentityAndAssign)
{
    mxMat4 m = kA;
    EXPECT_EQ(mxMat4Identity(&m), &m);
    EXPECT_TRUE(matricesEqual(m, matrix({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1})));
    EXPECT_EQ(mxMat4Assign(&m, &kB), &m);
    EXPECT_TRUE(matricesEqual(m, kB));
    EXPECT_EQ(mxMat4Assign(&m, &m), &m);
    EXPECT_TRUE(matricesEqual(m, kB));
}

TEST(mxMat4Test, MultiplyIsTheColumnMajorProduct)
{
    mxMat4 out;
    EXPECT_EQ(mxMat4Multiply(&out, &kA, &kB), &out);
    EXPECT_TRUE(matricesEqual(out, referenceProduct(kA, kB)));
    // Element (row 0, column 0): 1·0.5 + 5·(−1) + 9·2 + 13·0.
    EXPECT_EQ(out.mat[0], 13.5f);

    // A translation applied after a scaling keeps the translation unscaled.
    mxMat4 translate, scale;
    mxMat4Translation(&translate, 1, 2, 3);
    mxMat4Scaling(&scale, 2, 2, 2);
    // The opposite order, scale times translate, would double the last column to (2, 4, 6, 1).
    mxMat4Multiply(&out, &translate, &scale);
    EXPECT_TRUE(matricesEqual(out, matrix({2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 1, 2, 3, 1})));
}

TEST(mxMat4Test, MultiplyAllowsTheOutputToBeAnInput)
{
    const mxMat4 expected = referenceProduct(kA, kB);
    // Each product element needs a whole row and a whole column of the inputs, so writing results
    // straight into an aliased input would corrupt later elements. The left, right and both-sides
    // cases are tried in turn.
    mxMat4 first = kA;
    mxMat4Multiply(&first, &first, &kB);
    EXPECT_TRUE(matricesEqual(first, expected));

    mxMat4 second = kB;
    mxMat4Multiply(&second, &kA, &second);
    EXPECT_TRUE(matricesEqual(second, expected));

    mxMat4 both = kA;
    mxMat4Multiply(&both, &both, &both);
    EXPECT_TRUE(matricesEqual(both, referenceProduct(kA, kA)));
}

TEST(mxMat4Test, InverseOfATranslation)
{
    mxMat4 translate, inverse;
    mxMat4Translation(&translate, 3, 4, 5);
    ASSERT_EQ(mxMat4Inverse(&inverse, &translate), &inverse);
    mxMat4 expected;
    mxMat4Translation(&expected, -3, -4, -5);
    EXPECT_TRUE(matricesEqual(inverse, expected));
}

TEST(mxMat4Test, InverseOfSmallEntriesSucceeds)
{
    mxMat4 half, inverse;
    mxMat4Scaling(&half, 0.5f, 0.5f, 0.5f);
    // With element 15 also halved the determinant is 0.5^4 = 0.0625, and a value this small must
    // still count as invertible.
    half.mat[15] = 0.5f;
    ASSERT_NE(mxMat4Inverse(&inverse, &half), nullptr);
    EXPECT_TRUE(matricesEqual(inverse, matrix({2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2})));
}

TEST(mxMat4Test, InverseNeedingRowSwaps)
{
    // A permutation with scaling: every pivot sits off the diagonal.
    const mxMat4 m = matrix({0, 0, 0, 4, 0, 0, 2, 0, 0, 1, 0, 0, 8, 0, 0, 0});
    mxMat4 inverse;
    ASSERT_NE(mxMat4Inverse(&inverse, &m), nullptr);
    // Inverting moves each entry to its transposed place and takes the reciprocal: the 8 at row 0,
    // column 3 becomes 0.125 at row 3, column 0, which is element 3.
    EXPECT_TRUE(matricesEqual(inverse, matrix({0, 0, 0, 0.125f, 0, 0, 1, 0, 0, 0.5f, 0, 0, 0.25f, 0, 0, 0})));
    mxMat4 product;
    mxMat4Multiply(&product, &m, &inverse);
    EXPECT_TRUE(matricesEqual(product, identity()));
}

TEST(mxMat4Test, InverseOfAGeneralMatrix)
{
    mxMat4 inverse;
    ASSERT_NE(mxMat4Inverse(&inverse, &kB), nullptr);
    mxMat4 product;
    // The product must be the identity from either side; the tolerance allows for rounding.
    mxMat4Multiply(&product, &kB, &inverse);
    EXPECT_TRUE(matricesNear(product, identity(), 1e-5f));
    mxMat4Multiply(&product, &inverse, &kB);
    EXPECT_TRUE(matricesNear(product, identity(), 1e-5f));
}

TEST(mxMat4Test, InverseOfASingularMatrixLeavesTheOutputAlone)
{
    const mxMat4 singular[] = {
        matrix({1, 2, 3, 4, 0, 0, 0, 0, 9, 10, 11, 12, 13, 14, 15, 16}),  // zero column
        matrix({1, 2, 0, 0, 2, 4, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}),          // two equal rows up to a factor
        matrix({}),                                                         // all zero
    };
    for (const mxMat4& m : singular) {
        mxMat4 out = kA;
        EXPECT_EQ(mxMat4Inverse(&out, &m), nullptr);
        EXPECT_TRUE(matricesEqual(out, kA));
    }
}

TEST(mxMat4Test, InverseAllowsTheOutputToBeTheInput)
{
    mxMat4 m;
    mxMat4Translation(&m, 3, 4, 5);
    ASSERT_EQ(mxMat4Inverse(&m, &m), &m);
    mxMat4 expected;
    mxMat4Translation(&expected, -3, -4, -5);
    EXPECT_TRUE(matricesEqual(m, expected));

    // With output and input the same object, working directly in it would destroy the input before
    // the zero column is found.
    mxMat4 singular = matrix({1, 2, 3, 4, 0, 0, 0, 0, 9, 10, 11, 12, 13, 14, 15, 16});
    const mxMat4 before = singular;
    EXPECT_EQ(mxMat4Inverse(&singular, &singular), nullptr);
    EXPECT_TRUE(matricesEqual(singular, before));
}

TEST(mxMat4Test, TranslationAndScaling)
{
    mxMat4 m = kA;
    mxMat4Translation(&m, 7, 8, 9);
    EXPECT_TRUE(matricesEqual(m, matrix({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 7, 8, 9, 1})));
    m = kA;
    mxMat4Scaling(&m, 2, 3, 4);
    EXPECT_TRUE(matricesEqual(m, matrix({2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 0, 0, 0, 1})));
}

TEST(mxMat4Test, RotationAboutANormalisedAxis)
{
    mxMat4 rotation;
    // The length of 5 must not scale the result: a quarter turn about +z takes +x to +y whatever
    // the axis length.
    const mxVec3 longZ = {0, 0, 5};
    mxMat4RotationAxisAngle(&rotation, &longZ, 1.5707964f);
    mxVec4 x = {1, 0, 0, 1};
    mxVec4Transform(&x, &x, &rotation);
    EXPECT_NEAR(x.x, 0.0f, 1e-6f);
    EXPECT_NEAR(x.y, 1.0f, 1e-6f);
    EXPECT_EQ(x.z, 0.0f);
    EXPECT_EQ(x.w, 1.0f);

    const mxVec3 axisX = {1, 0, 0};
    mxMat4RotationAxisAngle(&rotation, &axisX, 1.5707964f);
    mxVec4 y = {0, 1, 0, 1};
    mxVec4Transform(&y, &y, &rotation);
    EXPECT_NEAR(y.y, 0.0f, 1e-6f);
    EXPECT_NEAR(y.z, 1.0f, 1e-6f);
}

TEST(mxMat4Test, PerspectiveProjection)
{
    mxMat4 m;
    ASSERT_EQ(mxMat4PerspectiveProjection(&m, 60, 2, 1, 10), &m);
    // Half of the 60 degree angle is converted with the rounded factor 0.017453, not an exact pi /
    // 180, so that the expected cotangent carries the same rounding.
    const double r = static_cast<double>(30 * 0.017453f);
    const float cotangent = static_cast<float>(std::cos(r) / std::sin(r));
    EXPECT_FLOAT_EQ(m.mat[0], cotangent / 2);
    EXPECT_FLOAT_EQ(m.mat[5], cotangent);
    // With near 1 and far 10 the depth terms are -(10 + 1) / (10 - 1) here and -2 * 10 * 1 / (10 -
    // 1) in element 14.
    EXPECT_FLOAT_EQ(m.mat[10], -11.0f / 9.0f);
    EXPECT_EQ(m.mat[11], -1.0f);
    EXPECT_FLOAT_EQ(m.mat[14], -20.0f / 9.0f);
    EXPECT_EQ(m.mat[15], 0.0f);
    for (int i : {1, 2, 3, 4, 6, 7, 8, 9, 12, 13}) {
        EXPECT_EQ(m.mat[i], 0.0f) << "element " << i;
    }
}

TEST(mxMat4Test, DegeneratePerspectiveLeavesTheOutputAlone)
{
    struct Case {
        float fovY, aspect, zNear, zFar;
    };
    // Each case makes one divisor zero: far minus near, the sine of half the angle, and the aspect
    // ratio.
    const Case cases[] = {{60, 1.5f, 10, 10}, {0, 1.5f, 1, 10}, {60, 0, 1, 10}};
    for (const Case& c : cases) {
        mxMat4 out = kA;
        EXPECT_EQ(mxMat4PerspectiveProjection(&out, c.fovY, c.aspect, c.zNear, c.zFar), nullptr);
        EXPECT_TRUE(matricesEqual(out, kA));
    }
}

TEST(mxMat4Test, OrthographicProjectionMapsTheBoxToClipSpace)
{
    mxMat4 m;
    ASSERT_EQ(mxMat4OrthographicProjection(&m, 0, 480, 0, 320, -1, 1), &m);
    // Width 480 gives the scale 2 / 480 and the offset -(480 + 0) / 480 = -1; depth from -1 to 1
    // gives the scale -2 / 2 = -1 and no offset.
    EXPECT_TRUE(matricesNear(m, matrix({2.0f / 480, 0, 0, 0, 0, 2.0f / 320, 0, 0, 0, 0, -1, 0, -1, -1, 0, 1}), 1e-7f));
    mxVec4 corner = {480, 320, 0, 1};
    mxVec4Transform(&corner, &corner, &m);
    EXPECT_FLOAT_EQ(corner.x, 1.0f);
    EXPECT_FLOAT_EQ(corner.y, 1.0f);
}

TEST(mxMat4Test, LookAt)
{
    const mxVec3 eye = {0, 0, 5};
    const mxVec3 center = {0, 0, 0};
    const mxVec3 up = {0, 3, 0};
    mxMat4 m;
    ASSERT_EQ(mxMat4LookAt(&m, &eye, &center, &up), &m);
    // The up vector's length of 3 leaves no trace in the result; the eye's distance of 5 appears
    // as the translation -5 in z.
    EXPECT_TRUE(matricesEqual(m, matrix({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, -5, 1})));

    // Looking along +x from the origin: the view direction becomes −z.
    const mxVec3 origin = {0, 0, 0};
    const mxVec3 ahead = {4, 0, 0};
    mxMat4LookAt(&m, &origin, &ahead, &up);
    mxVec4 point = {2, 0, 0, 1};
    mxVec4Transform(&point, &point, &m);
    EXPECT_NEAR(point.x, 0.0f, 1e-6f);
    EXPECT_NEAR(point.y, 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(point.z, -2.0f);
}

}  // namespace
