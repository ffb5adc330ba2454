/*
 * Pins the results of the 2D point helpers: length, angle, interpolation, clamping, rotation and
 * line intersection. The tests call the functions directly on literal points and share nothing but
 * kPi. Comparisons are exact where the expected float is representable and tolerant where pi
 * enters. Several cases fix the answers for input without a natural result, such as zero vectors,
 * parallel lines and lines given by a single point.
 */
#include "gx/support/GXPointExtension.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace gx;

constexpr float kPi = 3.14159265f;

TEST(GXPointExtensionTest, LengthDistanceAndNormalize)
{
    EXPECT_EQ(gxpLength(GXPoint(3, -4)), 5.0f);
    EXPECT_EQ(gxpDistance(GXPoint(1, 1), GXPoint(4, 5)), 5.0f);
    GXPoint unit = gxpNormalize(GXPoint(0, -7));
    EXPECT_EQ(unit.x, 0.0f);
    EXPECT_EQ(unit.y, -1.0f);
    // A zero vector has no direction, and the agreed answer is the unit vector (1, 0) rather than
    // the result of a division by zero.
    GXPoint zero = gxpNormalize(GXPoint(0, 0));
    EXPECT_EQ(zero.x, 1.0f);
    EXPECT_EQ(zero.y, 0.0f);
}

TEST(GXPointExtensionTest, AnglesAndDirections)
{
    // kPi is a rounded float, so the cosine of kPi / 2 is a tiny nonzero number. The absolute
    // tolerance absorbs that, where a relative comparison with 0 would not.
    GXPoint up = gxpForAngle(kPi / 2);
    EXPECT_NEAR(up.x, 0.0f, 1e-6f);
    EXPECT_NEAR(up.y, 1.0f, 1e-6f);
    EXPECT_FLOAT_EQ(gxpToAngle(GXPoint(-1, 0)), kPi);
    EXPECT_FLOAT_EQ(gxpToAngle(GXPoint(0, -2)), -kPi / 2);

    // The zero vector counts as (1, 0) here as well, which lies a quarter turn from (0, 1).
    EXPECT_FLOAT_EQ(gxpAngle(GXPoint(0, 0), GXPoint(0, 1)), kPi / 2);
    EXPECT_FLOAT_EQ(gxpAngle(GXPoint(1, 0), GXPoint(-3, 0)), kPi);
    // gxpAngle drops the direction of the turn, so the clockwise quarter turn gives +pi/2;
    // gxpAngleSigned keeps it and gives -pi/2.
    EXPECT_FLOAT_EQ(gxpAngle(GXPoint(1, 0), GXPoint(0, -1)), kPi / 2);
    EXPECT_FLOAT_EQ(gxpAngleSigned(GXPoint(1, 0), GXPoint(0, -1)), -kPi / 2);
}

TEST(GXPointExtensionTest, AngleOfAVectorWithItselfIsZero)
{
    // The dot of the normalised (1, 4) with itself rounds above 1.
    EXPECT_EQ(gxpAngle(GXPoint(1, 4), GXPoint(1, 4)), 0.0f);
    // The arc cosine of a value above 1 is NaN, and NaN equals nothing, so rounding must not reach
    // the result. (2, 8) repeats the check with the same direction at another length.
    EXPECT_EQ(gxpAngle(GXPoint(1, 4), GXPoint(2, 8)), 0.0f);
    EXPECT_FLOAT_EQ(gxpAngle(GXPoint(1, 4), GXPoint(-1, -4)), kPi);
}

TEST(GXPointExtensionTest, LerpCompMultFromSizeFuzzyEqual)
{
    // 0 + 10 * 0.25 = 2.5 and 10 + 10 * 0.25 = 12.5.
    GXPoint middle = gxpLerp(GXPoint(0, 10), GXPoint(10, 20), 0.25f);
    EXPECT_EQ(middle.x, 2.5f);
    EXPECT_EQ(middle.y, 12.5f);
    GXPoint product = gxpCompMult(GXPoint(2, 3), GXPoint(-1, 4));
    EXPECT_EQ(product.x, -2.0f);
    EXPECT_EQ(product.y, 12.0f);
    GXPoint fromSize = gxpFromSize(GXSize(7, 9));
    EXPECT_EQ(fromSize.x, 7.0f);
    EXPECT_EQ(fromSize.y, 9.0f);
    // The tolerance is inclusive: both coordinates differ by exactly 0.25. In the next check x is
    // off by 0.5, and the equal y does not make up for it.
    EXPECT_TRUE(gxpFuzzyEqual(GXPoint(1, 1), GXPoint(1.25f, 0.75f), 0.25f));
    EXPECT_FALSE(gxpFuzzyEqual(GXPoint(1, 1), GXPoint(1.5f, 1), 0.25f));
}

TEST(GXPointExtensionTest, ClampAcceptsBoundsInEitherOrder)
{
    struct Case {
        float value, first, second, expected;
    };
    const Case cases[] = {
        {5, 10, 0, 5}, {-1, 10, 0, 0}, {11, 10, 0, 10}, {5, 0, 10, 5},
        {-1, 0, 10, 0}, {11, 0, 10, 10}, {10, 0, 10, 10}, {3, 3, 3, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(clampf(c.value, c.first, c.second), c.expected)
            << "clampf(" << c.value << ", " << c.first << ", " << c.second << ")";
    }
    // Each axis orders its own bounds: x gets them as 1, 0 and y as 0, 1.
    GXPoint clamped = gxpClamp(GXPoint(-5, 5), GXPoint(1, 0), GXPoint(0, 1));
    EXPECT_EQ(clamped.x, 0.0f);
    EXPECT_EQ(clamped.y, 1.0f);
}

TEST(GXPointExtensionTest, RotateByAngle)
{
    // Relative to the pivot (2, 2) the point is (1, 0); half a turn makes it (-1, 0), which is (1,
    // 2) again in absolute terms.
    GXPoint turned = gxpRotateByAngle(GXPoint(3, 2), GXPoint(2, 2), kPi);
    EXPECT_NEAR(turned.x, 1.0f, 1e-6f);
    EXPECT_NEAR(turned.y, 2.0f, 1e-6f);
}

TEST(GXPointExtensionTest, LineIntersectParameters)
{
    float s = 0.0f;
    float t = 0.0f;
    // The lines cross at (1, 0), halfway along both, so both parameters are 0.5.
    ASSERT_TRUE(gxpLineIntersect(GXPoint(0, 0), GXPoint(2, 0), GXPoint(1, -1), GXPoint(1, 1), &s, &t));
    EXPECT_EQ(s, 0.5f);
    EXPECT_EQ(t, 0.5f);

    // Parallel lines leave the undivided values.
    EXPECT_FALSE(gxpLineIntersect(GXPoint(0, 0), GXPoint(1, 0), GXPoint(0, 1), GXPoint(1, 1), &s, &t));
    EXPECT_EQ(s, -1.0f);
    EXPECT_EQ(t, -1.0f);

    // A line through a single point leaves s and t alone.
    s = 42.0f;
    // Two different marker values show a write to either output. The calls below put the
    // single-point line first and then second.
    t = 43.0f;
    EXPECT_FALSE(gxpLineIntersect(GXPoint(1, 1), GXPoint(1, 1), GXPoint(0, 1), GXPoint(1, 1), &s, &t));
    EXPECT_FALSE(gxpLineIntersect(GXPoint(0, 1), GXPoint(1, 1), GXPoint(2, 2), GXPoint(2, 2), &s, &t));
    EXPECT_EQ(s, 42.0f);
    EXPECT_EQ(t, 43.0f);
}

TEST(GXPointExtensionTest, SegmentIntersectAndIntersectPoint)
{
    // The two expectations are independent: segments is for gxpSegmentIntersect, crossing for
    // gxpIntersectPoint, which treats the pairs as endless lines. In the fourth row the lines meet
    // at (2, 0) though the first segment ends at (1, 0).
    struct Case {
        GXPoint p1, p2, p3, p4;
        bool segments;
        GXPoint crossing;
    };
    const Case cases[] = {
        {{0, 0}, {2, 0}, {1, -1}, {1, 1}, true, {1, 0}},
        {{0, 0}, {1, 0}, {2, 0}, {3, 0}, true, {0, 0}},     // same line: undivided parameters 0
        {{0, 0}, {1, 0}, {0, 1}, {1, 1}, false, {0, 0}},    // parallel
        {{0, 0}, {1, 0}, {2, -1}, {2, 1}, false, {2, 0}},   // lines cross beyond the first segment
        {{0, 0}, {4, 4}, {0, 4}, {4, 0}, true, {2, 2}},
        {{0, 0}, {0, 0}, {0, 4}, {4, 0}, false, {0, 0}},    // degenerate
    };
    for (const Case& c : cases) {
        EXPECT_EQ(gxpSegmentIntersect(c.p1, c.p2, c.p3, c.p4), c.segments)
            << c.p1.x << "," << c.p1.y << " " << c.p2.x << "," << c.p2.y;
        GXPoint crossing = gxpIntersectPoint(c.p1, c.p2, c.p3, c.p4);
        EXPECT_EQ(crossing.x, c.crossing.x);
        EXPECT_EQ(crossing.y, c.crossing.y);
    }
}

}  // namespace
