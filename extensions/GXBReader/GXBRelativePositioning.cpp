/*
 * Converts positions and scales given in one of several kinds into values a node can use. The
 * container size matters for the corner and percent kinds, while the resolution kinds take their
 * factor from GXBReader.
 */
#include "extensions/GXBReader/GXBRelativePositioning.h"

#include "extensions/GXBReader/GXBReader.h"
#include "gx/base_nodes/GXNode.h"

#include <cmath>

namespace gx {
namespace extension {

GXPoint getAbsolutePosition(const GXPoint& pt, int kind, const GXSize& container, const char*)
{
    switch (kind) {
    case kGXBPositionTypeRelativeBottomLeft:
        return pt;
    case kGXBPositionTypeRelativeTopLeft:
        return GXPoint(pt.x, container.height - pt.y);
    case kGXBPositionTypeRelativeTopRight:
        return GXPoint(container.width - pt.x, container.height - pt.y);
    case kGXBPositionTypeRelativeBottomRight:
        return GXPoint(container.width - pt.x, pt.y);
    // Rounds toward zero on both sides of the origin: 50 percent of a width of 321 is 160.5 and
    // gives 160, and -50 percent gives -160, where a floor would give -161.
    case kGXBPositionTypePercent:
        return GXPoint(std::trunc(container.width * pt.x / 100.0f), std::trunc(container.height * pt.y / 100.0f));
    case kGXBPositionTypeMultiplyResolution: {
        const float scale = GXBReader::getResolutionScale();
        return GXPoint(pt.x * scale, pt.y * scale);
    }
    default:
        return GXPoint(0, 0);
    }
}

void setRelativeScale(GXNode* node, float x, float y, int kind, const char*)
{
    // Any other kind leaves x and y as passed.
    if (kind == kGXBScaleTypeMultiplyResolution) {
        const float scale = GXBReader::getResolutionScale();
        x *= scale;
        y *= scale;
    }
    node->setScaleX(x);
    node->setScaleY(y);
}

}  // namespace extension
}  // namespace gx
