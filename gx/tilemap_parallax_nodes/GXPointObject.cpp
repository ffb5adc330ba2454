/*
 * Builds the autoreleased record that pairs a ratio with an offset; its child starts null and is
 * set afterwards by the parallax node.
 */
#include "gx/tilemap_parallax_nodes/GXPointObject.h"

namespace gx {

GXPointObject* GXPointObject::pointWithGXPoint(const GXPoint& ratio, const GXPoint& offset)
{
    GXPointObject* point = new GXPointObject();
    point->initWithGXPoint(ratio, offset);
    point->autorelease();
    return point;
}

bool GXPointObject::initWithGXPoint(const GXPoint& ratio, const GXPoint& offset)
{
    m_tRatio = ratio;
    m_tOffset = offset;
    m_pChild = nullptr;
    return true;
}

}  // namespace gx
