#ifndef GX_SPRITE_NODES_GXCONTENTSCALE_H
#define GX_SPRITE_NODES_GXCONTENTSCALE_H

#include "gx/cocoa/GXGeometry.h"

namespace gx {

// Conversions between points and pixels by the director's content scale
// factor, read at each call.

float gxContentScaleFactor();
GXRect gxRectPointsToPixels(const GXRect& rect);
GXRect gxRectPixelsToPoints(const GXRect& rect);
GXPoint gxPointPointsToPixels(const GXPoint& point);
GXPoint gxPointPixelsToPoints(const GXPoint& point);
GXSize gxSizePointsToPixels(const GXSize& size);
GXSize gxSizePixelsToPoints(const GXSize& size);

}  // namespace gx

#endif
