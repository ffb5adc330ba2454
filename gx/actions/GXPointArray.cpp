/*
 * Keeps an editable list of spline points and evaluates one segment of a cardinal spline. The two
 * halves are independent: gxCardinalSplineAt takes its four points from the caller, and the array
 * does no interpolation of its own.
 */
#include "gx/actions/GXPointArray.h"

#include "gx/platform/GXCommon.h"

#include <algorithm>
#include <utility>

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

void GXPointArray::insertControlPoint(GXPoint& controlPoint, unsigned int index)
{
    // An index equal to the count is accepted and appends the point.
    if (index > count()) {
        GXLog("GXPointArray: no insertion at %u, past the %u points", index, count());
        return;
    }
    m_controlPoints.insert(m_controlPoints.begin() + index, controlPoint);
}

void GXPointArray::replaceControlPoint(GXPoint& controlPoint, unsigned int index)
{
    if (index >= count()) {
        GXLog("GXPointArray: no point %u to replace among %u", index, count());
        return;
    }
    m_controlPoints[index] = controlPoint;
}

void GXPointArray::removeControlPointAtIndex(unsigned int index)
{
    if (index >= count()) {
        GXLog("GXPointArray: no point %u to remove among %u", index, count());
        return;
    }
    m_controlPoints.erase(m_controlPoints.begin() + index);
}

GXPoint GXPointArray::getControlPointAtIndex(unsigned int index) const
{
    // This test must come first: on an empty array count() - 1 would wrap round to the largest
    // unsigned value and the read would go out of bounds.
    if (m_controlPoints.empty())
        return GXPoint(0, 0);
    return m_controlPoints[std::min(index, count() - 1)];
}

GXPointArray* GXPointArray::reverse() const
{
    GXPointArray* reversed = create(count());
    reversed->m_controlPoints.assign(m_controlPoints.rbegin(), m_controlPoints.rend());
    return reversed;
}

void GXPointArray::reverseInline()
{
    std::reverse(m_controlPoints.begin(), m_controlPoints.end());
}

void GXPointArray::setControlPoints(std::vector<GXPoint> controlPoints)
{
    m_controlPoints = std::move(controlPoints);
}

GXObject* GXPointArray::copyWithZone(GXZone*)
{
    GXPointArray* copy = new GXPointArray();
    copy->m_controlPoints = m_controlPoints;
    return copy;
}

GXPoint gxCardinalSplineAt(GXPoint& p0, GXPoint& p1, GXPoint& p2, GXPoint& p3, float tension, float t)
{
    float t2 = t * t;
    float t3 = t2 * t;
    // The tension scales the tangents: at 1 this is 0, the outer points lose their weight and the
    // curve is the straight line from p1 to p2.
    float s = (1 - tension) / 2;

    // The four weights add up to 1. With tension 0 and t = 0.5 they are -0.0625, 0.5625, 0.5625
    // and -0.0625; at t = 0 only b2 is left and at t = 1 only b3.
    float b1 = s * ((-t3 + (2 * t2)) - t);
    float b2 = s * (-t3 + t2) + (2 * t3 - 3 * t2 + 1);
    float b3 = s * (t3 - 2 * t2 + t) + (-2 * t3 + 3 * t2);
    float b4 = s * (t3 - t2);

    float x = p0.x * b1 + p1.x * b2 + p2.x * b3 + p3.x * b4;
    float y = p0.y * b1 + p1.y * b2 + p2.y * b3 + p3.y * b4;
    return GXPoint(x, y);
}

}  // namespace gx
