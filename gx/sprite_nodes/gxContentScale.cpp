/*
 * Scales rectangles, points and sizes between points and pixels: multiplying by the director's
 * content scale factor gives pixels, dividing gives points. With a factor of 2, a rect at (10, 5)
 * of 30 x 20 points becomes one at (20, 10) of 60 x 40 pixels.
 */
#include "gx/sprite_nodes/gxContentScale.h"

#include "gx/GXDirector.h"

namespace gx {

float gxContentScaleFactor()
{
    return GXDirector::sharedDirector()->getContentScaleFactor();
}

GXRect gxRectPointsToPixels(const GXRect& rect)
{
    const float scale = gxContentScaleFactor();
    return GXRect(rect.origin.x * scale, rect.origin.y * scale, rect.size.width * scale, rect.size.height * scale);
}

// Origin and size are both divided, so the factor must not be zero.
GXRect gxRectPixelsToPoints(const GXRect& rect)
{
    const float scale = gxContentScaleFactor();
    return GXRect(rect.origin.x / scale, rect.origin.y / scale, rect.size.width / scale, rect.size.height / scale);
}

GXPoint gxPointPointsToPixels(const GXPoint& point)
{
    return point * gxContentScaleFactor();
}

GXPoint gxPointPixelsToPoints(const GXPoint& point)
{
    return point / gxContentScaleFactor();
}

GXSize gxSizePointsToPixels(const GXSize& size)
{
    const float scale = gxContentScaleFactor();
    return GXSize(size.width * scale, size.height * scale);
}

GXSize gxSizePixelsToPoints(const GXSize& size)
{
    const float scale = gxContentScaleFactor();
    return GXSize(size.width / scale, size.height / scale);
}

}  // namespace gx
