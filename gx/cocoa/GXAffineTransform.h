#ifndef GX_COCOA_GXAFFINETRANSFORM_H
#define GX_COCOA_GXAFFINETRANSFORM_H

#include "gx/cocoa/GXGeometry.h"

namespace gx {

// Maps (x, y) to (a·x + c·y + tx, b·x + d·y + ty).
struct GXAffineTransform {
    float a, b, c, d;
    float tx, ty;
};

constexpr GXAffineTransform GXAffineTransformIdentity = {1, 0, 0, 1, 0, 0};

GXAffineTransform __GXAffineTransformMake(float a, float b, float c, float d, float tx, float ty);
GXAffineTransform GXAffineTransformMakeIdentity();

// Both map in double precision and round to float once.
GXPoint __GXPointApplyAffineTransform(const GXPoint& point, const GXAffineTransform& t);
GXSize __GXSizeApplyAffineTransform(const GXSize& size, const GXAffineTransform& t);
// The bounding box of the four mapped corners.
GXRect GXRectApplyAffineTransform(const GXRect& rect, const GXAffineTransform& t);

GXAffineTransform GXAffineTransformTranslate(const GXAffineTransform& t, float tx, float ty);
GXAffineTransform GXAffineTransformScale(const GXAffineTransform& t, float sx, float sy);
// angle in radians.
GXAffineTransform GXAffineTransformRotate(const GXAffineTransform& t, float angle);
// t1 followed by t2.
GXAffineTransform GXAffineTransformConcat(const GXAffineTransform& t1, const GXAffineTransform& t2);
// Exact equality of all six values.
bool GXAffineTransformEqualToTransform(const GXAffineTransform& t1, const GXAffineTransform& t2);
// A zero determinant gives infinities and NaNs.
GXAffineTransform GXAffineTransformInvert(const GXAffineTransform& t);

}  // namespace gx

#endif
