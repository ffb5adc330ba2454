#include "gx/actions/GXPointArray.h"

#include <algorithm>

namespace gx {

GXPointArray* GXPointArray::create(unsigned int capacity)
{
    GXPointArray* points = new GXPointArray();
    points->initWithCapacity(capacity);
    points->autorelease();
    return points;
}

bool GXPointArray::initWithCapacity(unsigned int capacity)
{
    m_controlPoints.clear();
    m_controlPoints.reserve(capacity);
    return true;
}

void GXPointArray::addControlPoint(GXPoint controlPoint)
{
    m_controlPoints.push_back(controlPoint);
}

GXPoint GXPointArray::getControlPointAtIndex(unsigned int index) const
{
    return m_controlPoints[std::min(index, count() - 1)];
}

GXPoint gxCardinalSplineAt(GXPoint& p0, GXPoint& p1, GXPoint& p2, GXPoint& p3, float tension, float t)
{
    float t2 = t * t;
    float t3 = t2 * t;
    float s = (1 - tension) / 2;

    float b1 = s * ((-t3 + (2 * t2)) - t);
    float b2 = s * (-t3 + t2) + (2 * t3 - 3 * t2 + 1);
    float b3 = s * (t3 - 2 * t2 + t) + (-2 * t3 + 3 * t2);
    float b4 = s * (t3 - t2);

    float x = p0.x * b1 + p1.x * b2 + p2.x * b3 + p3.x * b4;
    float y = p0.y * b1 + p1.y * b2 + p2.y * b3 + p3.y * b4;
    return GXPoint(x, y);
}

}  // namespace gx
