/*
 * Checks how gxVertexLineToPolygon widens a line of points into pairs of vertices, one on each
 * side of a point at half the stroke. Point i owns vertices 2i and 2i + 1. The last two arguments
 * are the first point to work on and how many follow from there, so a line can be built in steps.
 */
#include "gx/support/GXVertex.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using gx::_gxVertex2F;
using gx::GXPoint;

const std::vector<GXPoint> kStraight = {GXPoint(0, 0), GXPoint(10, 0), GXPoint(20, 0)};

void expectVertex(const _gxVertex2F& v, float x, float y, int index)
{
    EXPECT_NEAR(v.x, x, 1e-5f) << "vertex " << index;
    EXPECT_NEAR(v.y, y, 1e-5f) << "vertex " << index;
}

TEST(GXVertexTest, StraightLineKeepsItsSidesApart)
{
    std::vector<_gxVertex2F> vertices(6);
    gx::gxVertexLineToPolygon(kStraight.data(), 2, vertices.data(), 0, 3);
    // Without untwisting the middle pair would come out crossed.
    for (int i = 0; i < 3; ++i) {
        expectVertex(vertices[2 * i], 10.0f * i, -1, 2 * i);
        expectVertex(vertices[2 * i + 1], 10.0f * i, 1, 2 * i + 1);
    }
}

TEST(GXVertexTest, AppendingPointByPointMatchesTheWholeLine)
{
    std::vector<_gxVertex2F> whole(6);
    gx::gxVertexLineToPolygon(kStraight.data(), 2, whole.data(), 0, 3);
    std::vector<_gxVertex2F> appended(6);
    gx::gxVertexLineToPolygon(kStraight.data(), 2, appended.data(), 0, 2);
    // Still passes the whole point array, since the last point can take its direction only from
    // the points before it.
    gx::gxVertexLineToPolygon(kStraight.data(), 2, appended.data(), 2, 1);
    for (int i = 0; i < 6; ++i) {
        expectVertex(appended[i], whole[i].x, whole[i].y, i);
    }
}

TEST(GXVertexTest, RightAngleJointUsesTheBisector)
{
    const GXPoint corner[] = {GXPoint(0, 0), GXPoint(10, 0), GXPoint(10, 10)};
    _gxVertex2F vertices[6] = {};
    gx::gxVertexLineToPolygon(corner, 2, vertices, 0, 3);
    // The joint's offset points along the bisector of the two sides' normals, (1, -1) / sqrt(2),
    // and keeps length 1. The outer vertex is therefore not pushed out to the mitre corner (11,
    // -1).
    const float half = std::sqrt(0.5f);
    expectVertex(vertices[0], 0, -1, 0);
    expectVertex(vertices[1], 0, 1, 1);
    expectVertex(vertices[2], 10 + half, -half, 2);
    expectVertex(vertices[3], 10 - half, half, 3);
    expectVertex(vertices[4], 11, 10, 4);
    expectVertex(vertices[5], 9, 10, 5);
}

TEST(GXVertexTest, FewerThanTwoPointsWriteNothing)
{
    const GXPoint single[] = {GXPoint(5, 5)};
    _gxVertex2F vertices[2] = {{7, 7}, {8, 8}};
    gx::gxVertexLineToPolygon(single, 2, vertices, 0, 1);
    gx::gxVertexLineToPolygon(single, 2, vertices, 0, 0);
    expectVertex(vertices[0], 7, 7, 0);
    expectVertex(vertices[1], 8, 8, 1);
}

}  // namespace
