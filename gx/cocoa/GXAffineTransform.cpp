/*
 * Builds, combines, inverts and applies 2D affine transforms. The six floats mean x' = a*x + c*y +
 * tx and y' = b*x + d*y + ty. Arguments are not modified; each operation returns a new value, so
 * calls can be chained. Translate, scale and rotate act in the given transform's local space,
 * before it, while concat applies its first argument first.
 */
#include "gx/cocoa/GXAffineTransform.h"

#include <algorithm>
#include <cmath>

namespace gx {

GXAffineTransform __GXAffineTransformMake(float a, float b, float c, float d, float tx, float ty)
{
    return GXAffineTransform{a, b, c, d, tx, ty};
}

GXAffineTransform GXAffineTransformMakeIdentity()
{
    return GXAffineTransformIdentity;
}

GXPoint __GXPointApplyAffineTransform(const GXPoint& point, const GXAffineTransform& t)
{
    // The product of two floats is exact in double, so precision is lost mainly in the final
    // rounding to float.
    double x = static_cast<double>(t.a) * point.x + static_cast<double>(t.c) * point.y + t.tx;
    double y = static_cast<double>(t.b) * point.x + static_cast<double>(t.d) * point.y + t.ty;
    return GXPoint(static_cast<float>(x), static_cast<float>(y));
}

GXSize __GXSizeApplyAffineTransform(const GXSize& size, const GXAffineTransform& t)
{
    // A size has no position, so tx and ty are left out. The result can be negative: a = -1 with c
    // = 0 turns width 10 into -10.
    double width = static_cast<double>(t.a) * size.width + static_cast<double>(t.c) * size.height;
    double height = static_cast<double>(t.b) * size.width + static_cast<double>(t.d) * size.height;
    return GXSize(static_cast<float>(width), static_cast<float>(height));
}

GXRect GXRectApplyAffineTransform(const GXRect& rect, const GXAffineTransform& t)
{
    float left = rect.getMinX();
    float right = rect.getMaxX();
    float bottom = rect.getMinY();
    float top = rect.getMaxY();
    // After a rotation any corner may be the extreme one, so all four are tested. A 10 by 20
    // rectangle at the origin, turned 90 degrees counter-clockwise, becomes x -20, y 0, width 20,
    // height 10.
    GXPoint corners[4] = {
        __GXPointApplyAffineTransform(GXPoint(left, bottom), t),
        __GXPointApplyAffineTransform(GXPoint(right, bottom), t),
        __GXPointApplyAffineTransform(GXPoint(left, top), t),
        __GXPointApplyAffineTransform(GXPoint(right, top), t),
    };
    float minX = corners[0].x, maxX = corners[0].x;
    float minY = corners[0].y, maxY = corners[0].y;
    for (const GXPoint& corner : corners) {
        minX = std::min(minX, corner.x);
        maxX = std::max(maxX, corner.x);
        minY = std::min(minY, corner.y);
        maxY = std::max(maxY, corner.y);
    }
    return GXRect(minX, minY, maxX - minX, maxY - minY);
}

GXAffineTransform GXAffineTransformTranslate(const GXAffineTransform& t, float tx, float ty)
{
    // The shift passes through the matrix part: with a = 2 and c = 0, a tx of 5 moves the result
    // by 10.
    return GXAffineTransform{t.a, t.b, t.c, t.d, t.tx + t.a * tx + t.c * ty, t.ty + t.b * tx + t.d * ty};
}

GXAffineTransform GXAffineTransformScale(const GXAffineTransform& t, float sx, float sy)
{
    // Scaling happens about the local origin, so the translation stays as it was.
    return GXAffineTransform{t.a * sx, t.b * sx, t.c * sy, t.d * sy, t.tx, t.ty};
}

GXAffineTransform GXAffineTransformRotate(const GXAffineTransform& t, float angle)
{
    // The angle is in radians. From the identity, a quarter turn gives a = 0, b = 1, c = -1, d =
    // 0, apart from rounding.
    float sine = static_cast<float>(std::sin(static_cast<double>(angle)));
    float cosine = static_cast<float>(std::cos(static_cast<double>(angle)));
    return GXAffineTransform{t.a * cosine + t.c * sine, t.b * cosine + t.d * sine,
                             t.c * cosine - t.a * sine, t.d * cosine - t.b * sine,
                             t.tx, t.ty};
}

GXAffineTransform GXAffineTransformConcat(const GXAffineTransform& t1, const GXAffineTransform& t2)
{
    // Order matters: a shift of 5 followed by a scale of 2 gives tx = 10, while the scale followed
    // by the shift gives 5.
    return GXAffineTransform{t1.a * t2.a + t1.b * t2.c, t1.a * t2.b + t1.b * t2.d,
                             t1.c * t2.a + t1.d * t2.c, t1.c * t2.b + t1.d * t2.d,
                             t1.tx * t2.a + t1.ty * t2.c + t2.tx, t1.tx * t2.b + t1.ty * t2.d + t2.ty};
}

bool GXAffineTransformEqualToTransform(const GXAffineTransform& t1, const GXAffineTransform& t2)
{
    // Exact comparison without tolerance, so transforms that differ only by rounding count as
    // different.
    return t1.a == t2.a && t1.b == t2.b && t1.c == t2.c && t1.d == t2.d && t1.tx == t2.tx && t1.ty == t2.ty;
}

GXAffineTransform GXAffineTransformInvert(const GXAffineTransform& t)
{
    // The reciprocal of the determinant, which must not be zero. Scale 2 with tx 10 gives q =
    // 0.25, a = 0.5 and tx = -5, which takes 10 back to 0.
    float q = 1.0f / (t.a * t.d - t.b * t.c);
    return GXAffineTransform{q * t.d, -q * t.b, -q * t.c, q * t.a,
                             q * (t.c * t.ty - t.d * t.tx), q * (t.b * t.tx - t.a * t.ty)};
}

}  // namespace gx
