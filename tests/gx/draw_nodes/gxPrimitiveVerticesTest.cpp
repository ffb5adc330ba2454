/*
 * Checks the functions that write the vertices of circles, Bézier curves and cardinal splines into
 * a buffer the caller supplies. The tests that take a segment count of n expect n + 1 vertices,
 * because both ends of the outline are written. Each buffer comes from one helper that fills it
 * with a marker and leaves one extra slot, so a write one past the end shows up as a changed
 * marker. Computed positions are compared within a tolerance, while the endpoints of the Bézier
 * curves and the marker are compared exactly.
 */
#include "gx/draw_nodes/gxPrimitiveVertices.h"

#include "gx/actions/GXPointArray.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace gx;

constexpr float kTolerance = 1e-4f;
const GXPoint kUnwritten(-999.0f, -999.0f);

// segments + 1 vertices, then one that must stay unwritten.
std::vector<GXPoint> buffer(unsigned int segments)
{
    return std::vector<GXPoint>(segments + 2, kUnwritten);
}

void expectNear(const GXPoint& actual, const GXPoint& expected)
{
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
}

void expectUnwritten(const GXPoint& point)
{
    EXPECT_EQ(point.x, kUnwritten.x);
    EXPECT_EQ(point.y, kUnwritten.y);
}

// One input for a circle of radius 10 about (5, 5), with the five vertices it must give. The last
// one repeats the first, which closes the outline.
struct CircleCase {
    const char* name;
    float angle, scaleX, scaleY;
    std::vector<GXPoint> expected;
};

TEST(PrimitiveVertices, CircleWithFourSegmentsIsAClosedDiamond)
{
    const GXPoint centre(5, 5);
    // Four segments step by a quarter turn, so the starting angle only rotates the list. In the
    // scaled case the radius 10 becomes 20 across and 5 up: the first vertex is 5 + 20 = 25 in x,
    // the second 5 + 5 = 10 in y.
    const CircleCase cases[] = {
        {"from angle 0", 0.0f, 1.0f, 1.0f, {{15, 5}, {5, 15}, {-5, 5}, {5, -5}, {15, 5}}},
        {"from a quarter turn", 1.5707964f, 1.0f, 1.0f, {{5, 15}, {-5, 5}, {5, -5}, {15, 5}, {5, 15}}},
        {"scaled", 0.0f, 2.0f, 0.5f, {{25, 5}, {5, 10}, {-15, 5}, {5, 0}, {25, 5}}},
    };
    for (const CircleCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<GXPoint> vertices = buffer(4);
        gxCircleVertices(centre, 10.0f, c.angle, 4, c.scaleX, c.scaleY, vertices.data());
        for (size_t i = 0; i < c.expected.size(); ++i)
            expectNear(vertices[i], c.expected[i]);
        expectUnwritten(vertices[5]);
    }
}

TEST(PrimitiveVertices, CircleVerticesLieOnTheCircle)
{
    const unsigned int segments = 30;
    std::vector<GXPoint> vertices = buffer(segments);
    gxCircleVertices(GXPoint(0, 0), 3.0f, 0.25f, segments, 1.0f, 1.0f, vertices.data());
    for (unsigned int i = 0; i <= segments; ++i)
        EXPECT_NEAR(vertices[i].x * vertices[i].x + vertices[i].y * vertices[i].y, 9.0f, 1e-3f) << i;
    // The last angle is a full turn past the first, so the two agree only within the tolerance.
    expectNear(vertices[segments], vertices[0]);
    expectUnwritten(vertices[segments + 1]);
}

TEST(PrimitiveVertices, QuadBezierRunsFromOriginToDestination)
{
    const GXPoint origin(0, 0), control(10, 20), destination(20, 0);
    std::vector<GXPoint> vertices = buffer(2);
    gxQuadBezierVertices(origin, control, destination, 2, vertices.data());
    expectNear(vertices[0], origin);
    // At the middle the weights are 1/4, 1/2 and 1/4: x = 5 + 5 = 10 and y = 20 / 2 = 10.
    expectNear(vertices[1], GXPoint(10, 10));
    expectUnwritten(vertices[3]);

    // However the float steps add up, the last vertex is the destination exactly.
    const GXPoint odd(0.3f, 7.1f);
    // Steps such as 1/3 and 1/7 have no exact float value, so adding them up may miss 1. The
    // comparisons below are exact for that reason.
    for (unsigned int segments : {1u, 3u, 7u, 100u}) {
        std::vector<GXPoint> many = buffer(segments);
        gxQuadBezierVertices(origin, control, odd, segments, many.data());
        EXPECT_EQ(many[segments].x, odd.x) << segments;
        EXPECT_EQ(many[segments].y, odd.y) << segments;
        expectUnwritten(many[segments + 1]);
    }
}

TEST(PrimitiveVertices, CubicBezierWeighsBothControls)
{
    const GXPoint origin(0, 0), control1(0, 8), control2(8, 8), destination(8, 0);
    std::vector<GXPoint> vertices = buffer(2);
    gxCubicBezierVertices(origin, control1, control2, destination, 2, vertices.data());
    expectNear(vertices[0], origin);
    // 1/8 o + 3/8 c1 + 3/8 c2 + 1/8 d
    expectNear(vertices[1], GXPoint(4, 6));
    EXPECT_EQ(vertices[2].x, destination.x);
    EXPECT_EQ(vertices[2].y, destination.y);
    expectUnwritten(vertices[3]);
}

TEST(PrimitiveVertices, CardinalSplinePassesThroughItsControlPoints)
{
    GXPointArray* points = new GXPointArray();
    points->initWithCapacity(3);
    points->addControlPoint(GXPoint(0, 0));
    points->addControlPoint(GXPoint(10, 10));
    points->addControlPoint(GXPoint(20, 0));

    // With three control points each third of the way starts at the next one.
    std::vector<GXPoint> vertices = buffer(3);
    // The last third has no further point to run to, so vertices 2 and 3 both stand on (20, 0).
    gxCardinalSplineVertices(points, 0.5f, 3, vertices.data());
    expectNear(vertices[0], GXPoint(0, 0));
    expectNear(vertices[1], GXPoint(10, 10));
    expectNear(vertices[2], GXPoint(20, 0));
    expectNear(vertices[3], GXPoint(20, 0));
    expectUnwritten(vertices[4]);

    // Between control points the tension shapes the curve.
    std::vector<GXPoint> loose = buffer(6), tight = buffer(6);
    // Six segments put vertex 1 at one sixth of the way, the middle of the stretch from (0, 0) to
    // (10, 10).
    gxCardinalSplineVertices(points, 0.0f, 6, loose.data());
    gxCardinalSplineVertices(points, 1.0f, 6, tight.data());
    EXPECT_NE(loose[1].y, tight[1].y);
    // Tension 1 has no tangents: halfway between two points lies their midpoint.
    expectNear(tight[1], GXPoint(5, 5));
    points->release();
}

TEST(PrimitiveVertices, CardinalSplineOfOnePointStaysThere)
{
    GXPointArray* points = new GXPointArray();
    points->initWithCapacity(1);
    points->addControlPoint(GXPoint(3, 4));
    std::vector<GXPoint> vertices = buffer(5);
    // With a single control point there is no stretch to interpolate; all six vertices must still
    // be written, each on that point.
    gxCardinalSplineVertices(points, 0.5f, 5, vertices.data());
    for (int i = 0; i <= 5; ++i)
        expectNear(vertices[i], GXPoint(3, 4));
    expectUnwritten(vertices[6]);
    points->release();
}

}  // namespace
