#ifndef GX_SUPPORT_GXVERTEX_H
#define GX_SUPPORT_GXVERTEX_H

#include "gx/cocoa/GXGeometry.h"
#include "gx/gxTypes.h"

namespace gx {

// Widens points[offset .. offset + count - 1] of a poly-line into a triangle
// strip of half-width stroke / 2: vertices[2i] and vertices[2i + 1] lie on
// either side of points[i]. Earlier vertices must already stand in vertices.
void gxVertexLineToPolygon(const GXPoint* points, float stroke, _gxVertex2F* vertices, unsigned int offset,
                           unsigned int count);

}  // namespace gx

#endif
