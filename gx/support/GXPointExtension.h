#ifndef GX_SUPPORT_GXPOINTEXTENSION_H
#define GX_SUPPORT_GXPOINTEXTENSION_H

#include "gx/cocoa/GXGeometry.h"

namespace gx {

// Vector helpers on points. Angles are in radians.

float gxpLength(const GXPoint& v);
float gxpDistance(const GXPoint& a, const GXPoint& b);
// The unit vector of v; a zero vector gives (1, 0).
GXPoint gxpNormalize(const GXPoint& v);
GXPoint gxpForAngle(float angle);
float gxpToAngle(const GXPoint& v);
GXPoint gxpLerp(const GXPoint& a, const GXPoint& b, float alpha);
// The bounds may come in either order.
float clampf(float value, float minInclusive, float maxInclusive);
GXPoint gxpClamp(const GXPoint& p, const GXPoint& minInclusive, const GXPoint& maxInclusive);
GXPoint gxpFromSize(const GXSize& s);
bool gxpFuzzyEqual(const GXPoint& a, const GXPoint& b, float var);
GXPoint gxpCompMult(const GXPoint& a, const GXPoint& b);
// Signed angle from a to b.
float gxpAngleSigned(const GXPoint& a, const GXPoint& b);
// Unsigned angle between a and b, in [0, π].
float gxpAngle(const GXPoint& a, const GXPoint& b);
// v turned counter-clockwise by angle about pivot.
GXPoint gxpRotateByAngle(const GXPoint& v, const GXPoint& pivot, float angle);

// Lines p1-p2 and p3-p4. False when a line is a single point, or the lines
// are parallel and distinct. Otherwise s and t are the parameters of the
// crossing on p1→p2 and on p3→p4; for coinciding lines they are left
// undivided (both 0).
bool gxpLineIntersect(const GXPoint& p1, const GXPoint& p2, const GXPoint& p3, const GXPoint& p4,
                      float* s, float* t);
// True when the crossing lies on both segments.
bool gxpSegmentIntersect(const GXPoint& p1, const GXPoint& p2, const GXPoint& p3, const GXPoint& p4);
// The crossing point of the lines, or the zero point when there is none.
GXPoint gxpIntersectPoint(const GXPoint& p1, const GXPoint& p2, const GXPoint& p3, const GXPoint& p4);

}  // namespace gx

#endif
