#include "gx/actions/GXPointArray.h"

#include <gtest/gtest.h>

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
    EXPECT_FLOAT_EQ(mid.x, 1.5f);
    EXPECT_FLOAT_EQ(mid.y, 1.0f);
}

}  // namespace
