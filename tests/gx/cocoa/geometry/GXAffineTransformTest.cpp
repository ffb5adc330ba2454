/*
 * Checks the affine transform functions on points, sizes and rectangles, then the building of
 * transforms by translation, scale, rotation, concatenation and inversion. Whole numbers are used
 * where they allow exact comparison; rotations go through kQuarterTurn, which only approximates a
 * right angle, so their rectangles are compared with a tolerance. The order of operations matters
 * throughout: a step added by Translate, Scale or Rotate acts on a point before the transform it
 * is added to.
 */
#include "gx/cocoa/GXAffineTransform.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace gx;

constexpr float kQuarterTurn = 1.5707964f;

// Compares within a few units in the last place, relative to the size of the value, so an expected
// 0 leaves almost no room.
void expectTransform(const GXAffineTransform& t, float a, float b, float c, float d, float tx, float ty)
{
    EXPECT_FLOAT_EQ(t.a, a);
    EXPECT_FLOAT_EQ(t.b, b);
    EXPECT_FLOAT_EQ(t.c, c);
    EXPECT_FLOAT_EQ(t.d, d);
    EXPECT_FLOAT_EQ(t.tx, tx);
    EXPECT_FLOAT_EQ(t.ty, ty);
}

TEST(GXAffineTransformTest, MakeAndIdentity)
{
    expectTransform(__GXAffineTransformMake(1, 2, 3, 4, 5, 6), 1, 2, 3, 4, 5, 6);
    expectTransform(GXAffineTransformMakeIdentity(), 1, 0, 0, 1, 0, 0);
    EXPECT_TRUE(GXAffineTransformEqualToTransform(GXAffineTransformIdentity, GXAffineTransformMakeIdentity()));
}

TEST(GXAffineTransformTest, EqualityHasNoTolerance)
{
    GXAffineTransform t = GXAffineTransformIdentity;
    GXAffineTransform nudged = t;
    // Tiny but not zero, so even this difference must count.
    nudged.tx = 1e-30f;
    EXPECT_FALSE(GXAffineTransformEqualToTransform(t, nudged));
    EXPECT_TRUE(GXAffineTransformEqualToTransform(t, t));
}

TEST(GXAffineTransformTest, AppliesToPointsAndSizes)
{
    GXAffineTransform t = __GXAffineTransformMake(2, 1, -1, 3, 10, 20);
    GXPoint p = __GXPointApplyAffineTransform(GXPoint(1, 2), t);
    EXPECT_EQ(p.x, 2 * 1 - 1 * 2 + 10.0f);
    EXPECT_EQ(p.y, 1 * 1 + 3 * 2 + 20.0f);
    // A size has no position, so the offsets 10 and 20 are left out: 2 * 1 - 1 * 2 = 0 and 1 * 1 +
    // 3 * 2 = 7.
    GXSize s = __GXSizeApplyAffineTransform(GXSize(1, 2), t);
    EXPECT_EQ(s.width, 0.0f);
    EXPECT_EQ(s.height, 7.0f);
}

TEST(GXAffineTransformTest, ApplyRoundsOnceFromDouble)
{
    // 2^24 + 1 + 1 loses both ones when each sum rounds to float.
    GXAffineTransform t = __GXAffineTransformMake(16777216.0f, 0, 1, 1, 1, 0);
    // The sum 16777216 + 1 + 1 is exact in double, and 16777218 is itself a float, so the single
    // rounding at the end loses nothing.
    GXPoint p = __GXPointApplyAffineTransform(GXPoint(1, 1), t);
    EXPECT_EQ(p.x, 16777218.0f);
}

TEST(GXAffineTransformTest, RectBecomesTheBoundingBoxOfItsCorners)
{
    GXAffineTransform t = GXAffineTransformRotate(GXAffineTransformIdentity, kQuarterTurn);
    // The quarter turn takes (x, y) to (-y, x). With x from 1 to 4 and y from 2 to 6, the new x
    // runs from -6 to -2 and the new y from 1 to 4, so width and height change places.
    GXRect r = GXRectApplyAffineTransform(GXRect(1, 2, 3, 4), t);
    EXPECT_NEAR(r.origin.x, -6.0f, 1e-5f);
    EXPECT_NEAR(r.origin.y, 1.0f, 1e-5f);
    EXPECT_NEAR(r.size.width, 4.0f, 1e-5f);
    EXPECT_NEAR(r.size.height, 3.0f, 1e-5f);

    // Mirroring takes x from 1..3 to -3..-1. The origin must be the smaller end again, so that the
    // width stays positive.
    GXRect flipped = GXRectApplyAffineTransform(GXRect(1, 1, 2, 2), GXAffineTransformScale(GXAffineTransformIdentity, -1, 1));
    EXPECT_EQ(flipped.origin.x, -3.0f);
    EXPECT_EQ(flipped.size.width, 2.0f);
}

TEST(GXAffineTransformTest, RotatedPieceGetsItsQuarterTurnOrigin)
{
    // Translate to (X + H, Y), then a quarter turn: (x, y, w, h) lands at (X + H - y - h, Y + x).
    const float X = 100, Y = 50, H = 30;
    GXAffineTransform t = GXAffineTransformTranslate(GXAffineTransformIdentity, X + H, Y);
    t = GXAffineTransformRotate(t, kQuarterTurn);
    // With these numbers x is 130 - 6 - 8 = 116 and y is 50 + 4 = 54. The height 8 enters because
    // the turn makes the rectangle's far edge in y its left edge.
    GXRect piece = GXRectApplyAffineTransform(GXRect(4, 6, 10, 8), t);
    EXPECT_NEAR(piece.origin.x, X + H - 6 - 8, 1e-4f);
    EXPECT_NEAR(piece.origin.y, Y + 4, 1e-4f);
}

TEST(GXAffineTransformTest, TranslateScaleRotate)
{
    GXAffineTransform base = __GXAffineTransformMake(2, 0, 0, 3, 1, 1);
    // The shift is scaled by the base first: 2 * 5 + 1 = 11 and 3 * 7 + 1 = 22.
    expectTransform(GXAffineTransformTranslate(base, 5, 7), 2, 0, 0, 3, 11, 22);
    // Scaling leaves the offset 1, 1 as it is, since it acts before the base moves the point.
    expectTransform(GXAffineTransformScale(base, 2, -1), 4, 0, 0, -3, 1, 1);

    GXAffineTransform turned = GXAffineTransformRotate(GXAffineTransformIdentity, kQuarterTurn);
    // The cosine of the rounded angle is a tiny number and not 0, and a comparison relative to
    // size would reject 0. It is computed in double and then narrowed to give the matching value.
    const float cosine = static_cast<float>(std::cos(static_cast<double>(kQuarterTurn)));
    expectTransform(turned, cosine, 1, -1, cosine, 0, 0);
}

TEST(GXAffineTransformTest, ConcatAppliesTheFirstThenTheSecond)
{
    GXAffineTransform scale = __GXAffineTransformMake(2, 0, 0, 2, 0, 0);
    GXAffineTransform move = __GXAffineTransformMake(1, 0, 0, 1, 5, -5);
    GXPoint p(1, 1);
    // Scale first: (1, 1) goes to (2, 2) and then to (7, -3). In the other order below it goes to
    // (6, -4) and then to (12, -8).
    GXPoint scaledThenMoved = __GXPointApplyAffineTransform(p, GXAffineTransformConcat(scale, move));
    EXPECT_EQ(scaledThenMoved.x, 7.0f);
    EXPECT_EQ(scaledThenMoved.y, -3.0f);
    GXPoint movedThenScaled = __GXPointApplyAffineTransform(p, GXAffineTransformConcat(move, scale));
    EXPECT_EQ(movedThenScaled.x, 12.0f);
    EXPECT_EQ(movedThenScaled.y, -8.0f);
}

TEST(GXAffineTransformTest, InvertUndoesTheTransform)
{
    // The determinant is 2 * 1 - 1 * 1 = 1, so the inverse has whole numbers and compares without
    // rounding error.
    GXAffineTransform t = __GXAffineTransformMake(2, 1, 1, 1, 3, -4);
    GXAffineTransform inverse = GXAffineTransformInvert(t);
    expectTransform(inverse, 1, -1, -1, 2, -7, 11);
    expectTransform(GXAffineTransformConcat(t, inverse), 1, 0, 0, 1, 0, 0);
}

TEST(GXAffineTransformTest, InvertOfASingularTransformIsNotFinite)
{
    // The determinant is 1 * 4 - 2 * 2 = 0, and dividing by it gives an infinite result. No error
    // is reported, so a caller that may have a singular transform has to test for it.
    GXAffineTransform inverse = GXAffineTransformInvert(__GXAffineTransformMake(1, 2, 2, 4, 0, 0));
    EXPECT_FALSE(std::isfinite(inverse.a));
}

}  // namespace
