/*
 * Computes the points of circles, Bezier curves and cardinal splines, without drawing anything.
 * Each function steps evenly through its parameter and fills segments + 1 entries of the caller's
 * buffer, so a buffer of only segments entries would be overrun. The Bezier functions weigh their
 * control points directly, while the spline picks four neighbouring points for a step and leaves
 * the blend to gxCardinalSplineAt.
 */
#include "gx/draw_nodes/gxPrimitiveVertices.h"

#include "gx/actions/GXPointArray.h"

#include <algorithm>
#include <cmath>

namespace gx {

namespace {

constexpr float kTwoPi = 6.2831855f;

}  // namespace

void gxCircleVertices(const GXPoint& center, float radius, float angle, unsigned int segments, float scaleX,
                      float scaleY, GXPoint* vertices)
{
    // With 4 segments, angle 0 and radius 1 the step is a quarter turn: (1, 0), (0, 1), (-1, 0),
    // (0, -1) and (1, 0) again, up to rounding. The scales apply after the cosine and sine, so
    // unequal ones give an ellipse along the axes.
    const float coefficient = kTwoPi / static_cast<float>(segments);
    for (unsigned int i = 0; i <= segments; ++i) {
        const float rads = angle + coefficient * static_cast<float>(i);
        vertices[i].x = center.x + scaleX * radius * std::cos(rads);
        vertices[i].y = center.y + scaleY * radius * std::sin(rads);
    }
}

void gxQuadBezierVertices(const GXPoint& origin, const GXPoint& control, const GXPoint& destination,
                          unsigned int segments, GXPoint* vertices)
{
    float t = 0.0f;
    for (unsigned int i = 0; i < segments; ++i) {
        const float u = 1.0f - t;
        // The weights u², 2ut and t² add up to 1; at t = 0.5 they are 0.25, 0.5 and 0.25.
        vertices[i].x = u * u * origin.x + 2.0f * u * t * control.x + t * t * destination.x;
        vertices[i].y = u * u * origin.y + 2.0f * u * t * control.y + t * t * destination.y;
        t += 1.0f / static_cast<float>(segments);
    }
    // Adding up t gathers rounding error, so the end point is stored directly instead of computed.
    vertices[segments] = destination;
}

void gxCubicBezierVertices(const GXPoint& origin, const GXPoint& control1, const GXPoint& control2,
                           const GXPoint& destination, unsigned int segments, GXPoint* vertices)
{
    float t = 0.0f;
    for (unsigned int i = 0; i < segments; ++i) {
        const float u = 1.0f - t;
        // The four weights add up to 1 as well; at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
        const float b0 = u * u * u;
        const float b1 = 3.0f * u * u * t;
        const float b2 = 3.0f * u * t * t;
        const float b3 = t * t * t;
        vertices[i].x = b0 * origin.x + b1 * control1.x + b2 * control2.x + b3 * destination.x;
        vertices[i].y = b0 * origin.y + b1 * control1.y + b2 * control2.y + b3 * destination.y;
        t += 1.0f / static_cast<float>(segments);
    }
    vertices[segments] = destination;
}

void gxCardinalSplineVertices(GXPointArray* config, float tension, unsigned int segments, GXPoint* vertices)
{
    // An empty array would make last -1, which leaves the clamp below without a valid range, and
    // delta a division by zero.
    const int last = static_cast<int>(config->count()) - 1;
    const float delta = 1.0f / static_cast<float>(config->count());
    // The neighbours of the first and last segment are the end points themselves.
    auto controlPoint = [config, last](int index) {
        return config->getControlPointAtIndex(static_cast<unsigned int>(std::clamp(index, 0, last)));
    };
    for (unsigned int i = 0; i <= segments; ++i) {
        const float dt = static_cast<float>(i) / static_cast<float>(segments);
        int p;
        float lt;
        // The final step is set directly, because 1 / delta is about count, past the last index.
        if (dt == 1.0f) {
            p = last;
            lt = 1.0f;
        } else {
            // p is the control point where the span starts and lt the position within the span,
            // from 0 to 1. With 4 points and 8 segments, i = 3 gives dt = 0.375, p = 1 and lt =
            // 0.5, blending points 0 to 3.
            p = static_cast<int>(dt / delta);
            lt = (dt - delta * static_cast<float>(p)) / delta;
        }
        GXPoint p0 = controlPoint(p - 1);
        GXPoint p1 = controlPoint(p);
        GXPoint p2 = controlPoint(p + 1);
        GXPoint p3 = controlPoint(p + 2);
        vertices[i] = gxCardinalSplineAt(p0, p1, p2, p3, tension, lt);
    }
}

}  // namespace gx
