/*
 * Turns a poly-line into pairs of strip vertices in two passes. The first pushes each point half a
 * stroke to both sides, along a direction chosen from its neighbours; the second compares each
 * pair with the one before and swaps it where the strip would twist. The last pair of an earlier
 * call takes part in the second pass, so a line can grow over the same arrays.
 */
#include "gx/support/GXVertex.h"

#include <cmath>

namespace gx {

namespace {

constexpr float kMitreLimit = 1.2217305f;     // 70 degrees
constexpr float kStraightLimit = 2.9670596f;  // 170 degrees

GXPoint toPoint(const _gxVertex2F& v)
{
    return GXPoint(v.x, v.y);
}

_gxVertex2F toVertex(const GXPoint& p)
{
    return _gxVertex2F{p.x, p.y};
}

bool samePoint(const GXPoint& a, const GXPoint& b)
{
    return a.x == b.x && a.y == b.y;
}

// Parameter T of the crossing of line p2-p3 on the line p1→p4, computed in
// the frame where p1→p4 is the positive x axis. False when there is none.
bool crossingOnFirstLine(const GXPoint& p1, const GXPoint& p4, const GXPoint& p2, const GXPoint& p3, float* t)
{
    if (samePoint(p1, p4) || samePoint(p2, p3)) {
        return false;
    }
    const GXPoint b = p4 - p1;
    const GXPoint c = p2 - p1;
    const GXPoint d = p3 - p1;
    const float length = std::sqrt(b.x * b.x + b.y * b.y);
    const float cosine = b.x / length;
    const float sine = b.y / length;
    const float cx = c.x * cosine + c.y * sine;
    const float cy = c.y * cosine - c.x * sine;
    const float dx = d.x * cosine + d.y * sine;
    const float dy = d.y * cosine - d.x * sine;
    // Equal heights mean the line runs parallel to the axis; dy - cy, the divisor below, would be
    // zero.
    if (cy == dy) {
        return false;
    }
    *t = (dx + (cx - dx) * dy / (dy - cy)) / length;
    return true;
}

}  // namespace

void gxVertexLineToPolygon(const GXPoint* points, float stroke, _gxVertex2F* vertices, unsigned int offset,
                           unsigned int count)
{
    const unsigned int n = offset + count;
    if (n <= 1) {
        return;
    }
    const float halfStroke = stroke * 0.5f;
    for (unsigned int i = offset; i < n; ++i) {
        const GXPoint p = points[i];
        GXPoint v;
        if (i == 0) {
            v = (p - points[1]).normalize().getPerp();
        } else if (i == n - 1) {
            v = (points[i - 1] - p).normalize().getPerp();
        } else {
            const GXPoint next = (points[i + 1] - p).normalize();
            const GXPoint previous = (points[i - 1] - p).normalize();
            // Both directions point away from p, so a straight run gives an angle near 180 degrees
            // and a hairpin one near 0.
            const float angle = std::acos(next.dot(previous));
            if (angle < kMitreLimit) {
                v = next.getMidpoint(previous).normalize().getPerp();
            } else if (angle < kStraightLimit) {
                v = next.getMidpoint(previous).normalize();
            } else {
                // On a nearly straight run the two directions almost cancel, and their midpoint is
                // too short to normalize reliably; the chord between the neighbours gives a steady
                // normal.
                v = (points[i + 1] - points[i - 1]).normalize().getPerp();
            }
        }
        v = v * halfStroke;
        vertices[2 * i] = toVertex(p + v);
        vertices[2 * i + 1] = toVertex(p - v);
    }

    // Swap a pair whose sides cross, so the strip does not twist.
    for (unsigned int i = offset == 0 ? 0 : offset - 1; i + 1 < n; ++i) {
        const GXPoint p1 = toPoint(vertices[2 * i]);
        const GXPoint p2 = toPoint(vertices[2 * i + 1]);
        const GXPoint p3 = toPoint(vertices[2 * i + 2]);
        const GXPoint p4 = toPoint(vertices[2 * i + 3]);
        float t = 0.0f;
        // p1-p4 and p2-p3 are the diagonals of the quad, which meet inside it when the strip is
        // untwisted. Pairs (0,1),(0,-1) and (1,1),(1,-1) give t = 0.5 and stay. A swapped pair is
        // the reference for the next step, so the order must run forward.
        if (!crossingOnFirstLine(p1, p4, p2, p3, &t) || t < 0.0f || t > 1.0f) {
            vertices[2 * i + 2] = toVertex(p4);
            vertices[2 * i + 3] = toVertex(p3);
        }
    }
}

}  // namespace gx
