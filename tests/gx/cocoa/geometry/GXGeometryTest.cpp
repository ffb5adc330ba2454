/*
 * Pins down the arithmetic of points, sizes and rectangles on small literal values. Most operands
 * are exact in binary, so results are compared with EXPECT_EQ; trigonometric and normalised
 * results get a tolerance instead. The rectangle tests fix two conventions callers depend on:
 * negative sizes are kept, and edges belong to the rectangle.
 */
#include "gx/cocoa/GXGeometry.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

namespace {

using gx::GXPoint;
using gx::GXRect;
using gx::GXSize;

constexpr float kPi = 3.14159265f;

TEST(GXPointTest, DefaultsAndConversions)
{
    GXPoint origin;
    EXPECT_EQ(origin.x, 0.0f);
    EXPECT_EQ(origin.y, 0.0f);

    GXPoint fromSize(GXSize(3, 4));
    EXPECT_EQ(fromSize.x, 3.0f);
    EXPECT_EQ(fromSize.y, 4.0f);

    GXSize fromPoint(GXPoint(5, 6));
    EXPECT_EQ(fromPoint.width, 5.0f);
    EXPECT_EQ(fromPoint.height, 6.0f);

    GXPoint assigned(1, 1);
    assigned = GXSize(7, 8);
    EXPECT_EQ(assigned.x, 7.0f);
    EXPECT_EQ(assigned.y, 8.0f);

    GXSize assignedSize;
    assignedSize = GXPoint(9, 10);
    EXPECT_EQ(assignedSize.width, 9.0f);
    EXPECT_EQ(assignedSize.height, 10.0f);
    // A negative width is stored as given, neither clamped nor made positive.
    assignedSize.setSize(-1, 2);
    EXPECT_EQ(assignedSize.width, -1.0f);
    EXPECT_EQ(assignedSize.height, 2.0f);
}

TEST(GXPointTest, Arithmetic)
{
    GXPoint a(1, 2);
    GXPoint b(4, -3);
    GXPoint sum = a + b;
    GXPoint difference = a - b;
    GXPoint negated = -a;
    GXPoint scaled = a * 3;
    GXPoint halved = b / 2;
    EXPECT_EQ(sum.x, 5.0f);
    EXPECT_EQ(sum.y, -1.0f);
    EXPECT_EQ(difference.x, -3.0f);
    EXPECT_EQ(difference.y, 5.0f);
    EXPECT_EQ(negated.x, -1.0f);
    EXPECT_EQ(negated.y, -2.0f);
    EXPECT_EQ(scaled.x, 3.0f);
    EXPECT_EQ(scaled.y, 6.0f);
    EXPECT_EQ(halved.x, 2.0f);
    EXPECT_EQ(halved.y, -1.5f);

    // Division has no guard for zero: 1/0 and 2/0 follow IEEE float rules and give infinity.
    GXPoint byZero = a / 0.0f;
    EXPECT_TRUE(std::isinf(byZero.x));
    EXPECT_TRUE(std::isinf(byZero.y));

    // With a = (1, 2) and b = (4, -3), dot is 1*4 + 2*-3 = -2 and cross is 1*-3 - 2*4 = -11. The
    // perpendicular is (-y, x), a quarter turn counter-clockwise.
    EXPECT_EQ(a.dot(b), -2.0f);
    EXPECT_EQ(a.cross(b), -11.0f);
    EXPECT_EQ(a.getPerp().x, -2.0f);
    EXPECT_EQ(a.getPerp().y, 1.0f);
    EXPECT_EQ(a.getMidpoint(b).x, 2.5f);
    EXPECT_EQ(a.getMidpoint(b).y, -0.5f);
}

TEST(GXPointTest, EqualsUsesAStrictEpsilon)
{
    // The comparison is "less than", so a difference of exactly FLT_EPSILON (about 1.19e-7)
    // already counts as unequal, while 1e-8 passes and 1e-6 does not.
    EXPECT_TRUE(GXPoint(0, 0).equals(GXPoint(1e-8f, 0)));
    EXPECT_FALSE(GXPoint(0, 0).equals(GXPoint(1e-6f, 0)));
    EXPECT_FALSE(GXPoint(0, 0).equals(GXPoint(0, FLT_EPSILON)));
    EXPECT_TRUE(GXSize(1, 1).equals(GXSize(1, 1)));
    EXPECT_FALSE(GXSize(1, 1).equals(GXSize(1, 1 + FLT_EPSILON)));
    EXPECT_FALSE(GXSize(1, 1).equals(GXSize(1.5f, 1)));
}

TEST(GXPointTest, FuzzyEqualsIncludesItsBounds)
{
    GXPoint p(1, 1);
    // Here the tolerance itself is still accepted: both coordinates differ by exactly 0.5. Each
    // axis is checked separately, so a y that is 0.75 away fails although x is within range.
    EXPECT_TRUE(p.fuzzyEquals(GXPoint(1.5f, 0.5f), 0.5f));
    EXPECT_FALSE(p.fuzzyEquals(GXPoint(1.5f, 0.25f), 0.5f));
    EXPECT_FALSE(p.fuzzyEquals(GXPoint(1.75f, 1), 0.5f));
}

TEST(GXPointTest, NormalizeFallsBackToTheXAxis)
{
    // The length is 5, giving 3/5 and 4/5. A zero vector has no direction, and the result is then
    // (1, 0) rather than a division by zero.
    GXPoint unit = GXPoint(3, 4).normalize();
    EXPECT_FLOAT_EQ(unit.x, 0.6f);
    EXPECT_FLOAT_EQ(unit.y, 0.8f);
    GXPoint zero = GXPoint(0, 0).normalize();
    EXPECT_EQ(zero.x, 1.0f);
    EXPECT_EQ(zero.y, 0.0f);
}

TEST(GXPointTest, GetAngleIsSignedAndSnapsToZero)
{
    // The sign gives the turn from the receiver to the argument: positive is counter-clockwise, so
    // (1, 0) to (0, 1) is +pi/2. Parallel vectors and angles as tiny as 1e-9 give exactly 0, which
    // is why those two use EXPECT_EQ.
    EXPECT_FLOAT_EQ(GXPoint(1, 0).getAngle(GXPoint(0, 1)), kPi / 2);
    EXPECT_FLOAT_EQ(GXPoint(1, 0).getAngle(GXPoint(0, -1)), -kPi / 2);
    EXPECT_EQ(GXPoint(2, 2).getAngle(GXPoint(5, 5)), 0.0f);
    EXPECT_EQ(GXPoint(1, 0).getAngle(GXPoint(1, 1e-9f)), 0.0f);
}

TEST(GXPointTest, RotateByAngleTurnsCounterClockwiseAboutThePivot)
{
    // The offset from the pivot is (1, 0); a quarter turn makes it (0, 1), and adding the pivot
    // back gives (1, 2). The rounded kPi leaves a small error, hence EXPECT_NEAR.
    GXPoint turned = GXPoint(2, 1).rotateByAngle(GXPoint(1, 1), kPi / 2);
    EXPECT_NEAR(turned.x, 1.0f, 1e-6f);
    EXPECT_NEAR(turned.y, 2.0f, 1e-6f);
}

TEST(GXRectTest, StoresItsValuesUnnormalised)
{
    // Max is origin plus size even when that is smaller than min: 10 - 4 = 6, and mid is 10 - 2 =
    // 8. Code that needs min <= max must order the values itself.
    GXRect rect(10, 20, -4, -6);
    EXPECT_EQ(rect.getMinX(), 10.0f);
    EXPECT_EQ(rect.getMidX(), 8.0f);
    EXPECT_EQ(rect.getMaxX(), 6.0f);
    EXPECT_EQ(rect.getMinY(), 20.0f);
    EXPECT_EQ(rect.getMidY(), 17.0f);
    EXPECT_EQ(rect.getMaxY(), 14.0f);

    GXRect empty;
    EXPECT_TRUE(empty.equals(gx::GXRectZero));
    empty.setRect(1, 2, 3, 4);
    EXPECT_TRUE(empty.equals(GXRect(1, 2, 3, 4)));
    EXPECT_FALSE(empty.equals(GXRect(1, 2, 3, 4.001f)));
}

TEST(GXRectTest, EdgesAreInside)
{
    GXRect rect(0, 0, 10, 10);
    struct Case {
        GXPoint point;
        bool inside;
    };
    const Case cases[] = {
        {GXPoint(10, 10), true}, {GXPoint(0, 5), true},      {GXPoint(0, 0), true},
        {GXPoint(5, 5), true},   {GXPoint(10.001f, 5), false}, {GXPoint(5, -0.001f), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rect.containsPoint(c.point), c.inside) << "(" << c.point.x << ", " << c.point.y << ")";
    }
}

TEST(GXRectTest, TouchingRectanglesIntersect)
{
    GXRect rect(0, 0, 10, 10);
    struct Case {
        GXRect other;
        bool intersects;
    };
    const Case cases[] = {
        {GXRect(10, 10, 5, 5), true},    // shared corner
        {GXRect(10, 0, 5, 5), true},     // shared edge
        {GXRect(2, 2, 1, 1), true},      // inside
        {GXRect(-5, -5, 20, 20), true},  // around
        {GXRect(10.5f, 0, 1, 1), false},
        {GXRect(0, -2, 1, 1), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rect.intersectsRect(c.other), c.intersects)
            << c.other.origin.x << ", " << c.other.origin.y << ", " << c.other.size.width << ", "
            << c.other.size.height;
        // The answer must not depend on which rectangle is asked, so each row also runs with the
        // roles swapped.
        EXPECT_EQ(c.other.intersectsRect(rect), c.intersects);
    }
}

}  // namespace
