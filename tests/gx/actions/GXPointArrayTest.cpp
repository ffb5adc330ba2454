/*
 * Tests the array of control points used by spline actions, and the function that computes a point
 * on a cardinal spline. Two helpers keep the checks short: one builds an array with known points,
 * the other reads back its x values. The fixture pushes an autorelease pool before a test and
 * purges the pools after it, because arrays from create or reverse are not released by hand.
 */
#include "gx/actions/GXPointArray.h"
#include "gx/cocoa/GXAutoreleasePool.h"

#include <gtest/gtest.h>

#include <vector>

using namespace gx;

namespace {

TEST(PointArray, IndexIsClampedToTheLastPoint)
{
    GXPointArray* points = new GXPointArray();
    points->initWithCapacity(4);
    points->addControlPoint(GXPoint(1, 2));
    points->addControlPoint(GXPoint(3, 4));
    EXPECT_EQ(points->count(), 2u);
    EXPECT_EQ(points->getControlPointAtIndex(0).x, 1);
    EXPECT_EQ(points->getControlPointAtIndex(1).y, 4);
    EXPECT_EQ(points->getControlPointAtIndex(7).x, 3);
    points->release();
}

TEST(PointArray, CardinalSplineEndsAtItsSegmentPoints)
{
    GXPoint p0(0, 0), p1(1, 0), p2(2, 2), p3(3, 2);
    GXPoint start = gxCardinalSplineAt(p0, p1, p2, p3, 0.5f, 0.0f);
    GXPoint end = gxCardinalSplineAt(p0, p1, p2, p3, 0.5f, 1.0f);
    EXPECT_EQ(start.x, 1);
    EXPECT_EQ(start.y, 0);
    EXPECT_EQ(end.x, 2);
    EXPECT_EQ(end.y, 2);
    // Halfway with tension 0.5: s = 0.25, b = (-0.03125, 0.53125, 0.53125, -0.03125).
    GXPoint mid = gxCardinalSplineAt(p0, p1, p2, p3, 0.5f, 0.5f);
    // x = 0.53125 · 1 + 0.53125 · 2 - 0.03125 · 3 = 1.5, and y = 0.53125 · 2 - 0.03125 · 2 = 1.
    EXPECT_FLOAT_EQ(mid.x, 1.5f);
    EXPECT_FLOAT_EQ(mid.y, 1.0f);
}

// Comparing x alone is enough to see order and membership, as the points in these tests differ in
// x.
std::vector<float> xs(const GXPointArray* points)
{
    std::vector<float> out;
    for (const GXPoint& point : points->getControlPoints())
        out.push_back(point.x);
    return out;
}

// Gives (1, -1), (2, -2) and so on, or an empty array for 0. The result is autoreleased, so a pool
// must be in place.
GXPointArray* numbered(int count)
{
    GXPointArray* points = GXPointArray::create(static_cast<unsigned int>(count));
    for (int i = 1; i <= count; ++i)
        points->addControlPoint(GXPoint(static_cast<float>(i), static_cast<float>(-i)));
    return points;
}

class PointArrayTest : public ::testing::Test {
protected:
    void SetUp() override { GXPoolManager::sharedPoolManager()->push(); }
    void TearDown() override { GXPoolManager::purgePoolManager(); }
};

TEST_F(PointArrayTest, ReverseMakesANewArrayAndReverseInlineTurnsThisOne)
{
    // Empty, single, even and odd: an odd count leaves a middle point that has no partner to swap
    // with.
    for (int count : {0, 1, 4, 5}) {
        SCOPED_TRACE(testing::Message() << count << " points");
        GXPointArray* points = numbered(count);
        std::vector<float> forward = xs(points);
        std::vector<float> backward(forward.rbegin(), forward.rend());
        GXPointArray* reversed = points->reverse();
        EXPECT_NE(reversed, points);
        EXPECT_EQ(xs(reversed), backward);
        EXPECT_EQ(xs(points), forward) << "the original is unchanged";
        points->reverseInline();
        EXPECT_EQ(xs(points), backward);
    }
    GXPointArray* five = numbered(5);
    five->reverseInline();
    EXPECT_EQ(xs(five), (std::vector<float>{5, 4, 3, 2, 1}));
}

TEST_F(PointArrayTest, InsertReplaceAndRemoveWithinTheArray)
{
    GXPointArray* points = numbered(3);
    GXPoint front(10, 0), middle(20, 0), back(30, 0), replacement(40, 0);
    points->insertControlPoint(front, 0);
    points->insertControlPoint(middle, 2);
    // Inserting at the count itself appends; one further is out of range.
    points->insertControlPoint(back, points->count());
    EXPECT_EQ(xs(points), (std::vector<float>{10, 1, 20, 2, 3, 30}));
    points->replaceControlPoint(replacement, 5);
    points->removeControlPointAtIndex(0);
    // The first removal shifts the rest down to 1, 20, 2, 3, 40, so index 1 now means the 20.
    points->removeControlPointAtIndex(1);
    EXPECT_EQ(xs(points), (std::vector<float>{1, 2, 3, 40}));
}

TEST_F(PointArrayTest, IndexesPastTheEndChangeNothingAndAnEmptyArrayReadsZero)
{
    GXPointArray* empty = GXPointArray::create(0);
    // An empty array has no last point to clamp to, and an unsigned count minus one would wrap
    // around.
    EXPECT_EQ(empty->getControlPointAtIndex(0).x, 0);
    EXPECT_EQ(empty->getControlPointAtIndex(0xffffffffu).y, 0);

    GXPointArray* points = numbered(2);
    GXPoint point(9, 9);
    points->insertControlPoint(point, 3);
    points->replaceControlPoint(point, 2);
    points->removeControlPointAtIndex(2);
    points->removeControlPointAtIndex(0xffffffffu);
    EXPECT_EQ(xs(points), (std::vector<float>{1, 2}));
    EXPECT_EQ(points->getControlPointAtIndex(0xffffffffu).x, 2) << "reads clamp to the last point";
}

TEST_F(PointArrayTest, CopiesAndSetControlPointsHoldTheirOwnPoints)
{
    GXPointArray* points = numbered(3);
    auto* copy = static_cast<GXPointArray*>(points->copy());
    // The copy must keep its three points here, and the original must stay as it is when the
    // copy's points are replaced.
    points->removeControlPointAtIndex(0);
    EXPECT_EQ(xs(copy), (std::vector<float>{1, 2, 3}));
    copy->setControlPoints({GXPoint(7, 7)});
    EXPECT_EQ(xs(copy), (std::vector<float>{7}));
    EXPECT_EQ(xs(points), (std::vector<float>{2, 3}));
    copy->release();
}

}  // namespace
