#ifndef GX_DRAW_NODES_GXPRIMITIVEVERTICES_H
#define GX_DRAW_NODES_GXPRIMITIVEVERTICES_H

#include "gx/cocoa/GXGeometry.h"

// The vertices of the curved drawing primitives. Each writes into a buffer the
// caller sized; segments is at least 1.

namespace gx {

class GXPointArray;

// segments + 1 points of the arc from angle (radians) round the full circle:
// the last repeats the first.
void gxCircleVertices(const GXPoint& center, float radius, float angle, unsigned int segments, float scaleX,
                      float scaleY, GXPoint* vertices);
// segments + 1 points; the last is the destination exactly.
void gxQuadBezierVertices(const GXPoint& origin, const GXPoint& control, const GXPoint& destination,
                          unsigned int segments, GXPoint* vertices);
void gxCubicBezierVertices(const GXPoint& origin, const GXPoint& control1, const GXPoint& control2,
                           const GXPoint& destination, unsigned int segments, GXPoint* vertices);
// segments + 1 points; the array holds at least one control point.
void gxCardinalSplineVertices(GXPointArray* config, float tension, unsigned int segments, GXPoint* vertices);

}  // namespace gx

#endif
