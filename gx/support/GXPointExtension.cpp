/*
 * Vector arithmetic, angles and line crossings on 2D points, as free functions; normalizing,
 * rotating, signed angles and fuzzy comparison are forwarded to GXPoint's own methods. The segment
 * test and the crossing point both build on gxpLineIntersect, which expresses a crossing as a
 * parameter along each line.
 */
#include "gx/support/GXPointExtension.h"

#include <cfloat>
#include <cmath>

namespace gx {

float gxpLength(const GXPoint& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y);
}

float gxpDistance(const GXPoint& a, const GXPoint& b)
{
    return gxpLength(a - b);
}

GXPoint gxpNormalize(const GXPoint& v)
{
    return v.normalize();
}

GXPoint gxpForAngle(float angle)
{
    return GXPoint(std::cos(angle), std::sin(angle));
}

// Using both signs keeps the quadrant: (0, 1) gives π/2 and (0, -1) gives -π/2.
float gxpToAngle(const GXPoint& v)
{
    return std::atan2(v.y, v.x);
}

// Alpha is not clamped: 0 gives a, 1 gives b, and 1.5 from (0, 0) to (10, 0) overshoots to (15,
// 0).
GXPoint gxpLerp(const GXPoint& a, const GXPoint& b, float alpha)
{
    return a * (1.0f - alpha) + b * alpha;
}

float clampf(float value, float minInclusive, float maxInclusive)
{
    float lo = minInclusive;
    float hi = maxInclusive;
    if (lo > hi) {
        lo = maxInclusive;
        hi = minInclusive;
    }
    if (value < lo) {
        return lo;
    }
    // A NaN value fails both comparisons and comes out as hi.
    return value < hi ? value : hi;
}

GXPoint gxpClamp(const GXPoint& p, const GXPoint& minInclusive, const GXPoint& maxInclusive)
{
    return GXPoint(clampf(p.x, minInclusive.x, maxInclusive.x), clampf(p.y, minInclusive.y, maxInclusive.y));
}

GXPoint gxpFromSize(const GXSize& s)
{
    return GXPoint(s.width, s.height);
}

bool gxpFuzzyEqual(const GXPoint& a, const GXPoint& b, float var)
{
    return a.fuzzyEquals(b, var);
}

GXPoint gxpCompMult(const GXPoint& a, const GXPoint& b)
{
    return GXPoint(a.x * b.x, a.y * b.y);
}

float gxpAngleSigned(const GXPoint& a, const GXPoint& b)
{
    return a.getAngle(b);
}

float gxpAngle(const GXPoint& a, const GXPoint& b)
{
    // Rounding can push the dot of two unit vectors just past 1 (for (1, 4)
    // with itself), where acos would give NaN.
    float cosine = a.normalize().dot(b.normalize());
    if (cosine > 1.0f) {
        cosine = 1.0f;
    } else if (cosine < -1.0f) {
        cosine = -1.0f;
    }
    float angle = std::acos(cosine);
    return std::fabs(angle) < FLT_EPSILON ? 0.0f : angle;
}

GXPoint gxpRotateByAngle(const GXPoint& v, const GXPoint& pivot, float angle)
{
    return v.rotateByAngle(pivot, angle);
}

bool gxpLineIntersect(const GXPoint& p1, const GXPoint& p2, const GXPoint& p3, const GXPoint& p4,
                      float* s, float* t)
{
    // A zero-length line would make denom and one parameter 0, and so pass for coinciding lines
    // below.
    if ((p1.x == p2.x && p1.y == p2.y) || (p3.x == p4.x && p3.y == p4.y)) {
        return false;
    }
    const GXPoint u = p2 - p1;
    const GXPoint w = p4 - p3;
    const GXPoint r = p1 - p3;
    // The cross product of the directions, 0 when they are parallel. For (0, 0)-(2, 2) and (0,
    // 2)-(2, 0) it is -8, and s and t are -4 before the division, so both end as 0.5: the crossing
    // is (1, 1).
    const float denom = w.y * u.x - w.x * u.y;
    *s = w.x * r.y - w.y * r.x;
    *t = u.x * r.y - u.y * r.x;
    if (denom == 0.0f) {
        // Parallel: only coinciding lines meet, and then s or t is 0.
        return *s == 0.0f || *t == 0.0f;
    }
    *s = *s / denom;
    *t = *t / denom;
    return true;
}

bool gxpSegmentIntersect(const GXPoint& p1, const GXPoint& p2, const GXPoint& p3, const GXPoint& p4)
{
    float s = 0.0f;
    float t = 0.0f;
    return gxpLineIntersect(p1, p2, p3, p4, &s, &t) && s >= 0.0f && s <= 1.0f && t >= 0.0f && t <= 1.0f;
}

GXPoint gxpIntersectPoint(const GXPoint& p1, const GXPoint& p2, const GXPoint& p3, const GXPoint& p4)
{
    float s = 0.0f;
    float t = 0.0f;
    if (!gxpLineIntersect(p1, p2, p3, p4, &s, &t)) {
        return GXPointZero;
    }
    return p1 + (p2 - p1) * s;
}

}  // namespace gx
