/*
 * Moves a node along a cardinal spline. update picks the segment for t, evaluates it from four
 * neighbouring control points, adds the movement others have caused and passes the result to the
 * virtual updatePosition. GXCardinalSplineBy overrides that step to add the start position, and
 * the Catmull-Rom classes differ in fixing the tension at 0.5. startWithTarget has to run first,
 * as it sets the time share of a segment and the position that outside movement is measured from.
 */
#include "gx/actions/GXCardinalSplineTo.h"

#include "gx/actions/GXCopyTarget.h"
#include "gx/actions/GXPointArray.h"
#include "gx/base_nodes/GXNode.h"

#include <algorithm>
#include <vector>

namespace gx {

namespace {

// Creates the concrete class, so that each create can return its own type. The result is
// autoreleased: a caller that wants to keep it must retain it.
template <class T>
T* createSpline(float duration, GXPointArray* points, float tension)
{
    T* action = new T();
    action->initWithDuration(duration, points, tension);
    action->autorelease();
    return action;
}

}  // namespace

GXCardinalSplineTo::~GXCardinalSplineTo()
{
    if (m_pPoints)
        m_pPoints->release();
}

GXCardinalSplineTo* GXCardinalSplineTo::create(float duration, GXPointArray* points, float tension)
{
    return createSpline<GXCardinalSplineTo>(duration, points, tension);
}

bool GXCardinalSplineTo::initWithDuration(float duration, GXPointArray* points, float tension)
{
    GXActionInterval::initWithDuration(duration);
    setPoints(points);
    m_fTension = tension;
    return true;
}

void GXCardinalSplineTo::setPoints(GXPointArray* points)
{
    // There is no check for the same array being set again, so retaining first is what keeps it
    // alive through the release below.
    if (points)
        points->retain();
    if (m_pPoints)
        m_pPoints->release();
    m_pPoints = points;
}

GXObject* GXCardinalSplineTo::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXCardinalSplineTo> copy(zone);
    GXActionInterval::copyWithZone(copy.zone());
    copy.get()->initWithDuration(m_fDuration, m_pPoints, m_fTension);
    return copy.get();
}

void GXCardinalSplineTo::startWithTarget(GXNode* target)
{
    GXActionInterval::startWithTarget(target);
    const unsigned int count = m_pPoints ? m_pPoints->count() : 0;
    // Five points make four segments of 0.25 each. With fewer than two points the share is 1,
    // which avoids dividing by zero or by a wrapped unsigned count.
    m_fDeltaT = count > 1 ? 1.0f / static_cast<float>(count - 1) : 1.0f;
    m_previousPosition = target->getPosition();
    // Cleared so that a second run does not begin with the displacement gathered in the first.
    m_accumulatedDiff = GXPoint(0, 0);
}

void GXCardinalSplineTo::update(float t)
{
    const unsigned int count = m_pPoints ? m_pPoints->count() : 0;
    if (!m_pTarget || count == 0)
        return;

    GXPoint newPosition;
    if (count == 1) {
        newPosition = m_pPoints->getControlPointAtIndex(0);
    } else {
        unsigned int p;
        float localT;
        // At the end p is the last point and p + 1 lies past it, so pp1 and pp2 are both the last
        // point and the path finishes there.
        if (t == 1) {
            p = count - 1;
            localT = 1;
        } else {
            // With five points and t = 0.6, 0.6 / 0.25 = 2.4 selects segment 2, and localT is (0.6
            // - 0.5) / 0.25 = 0.4.
            p = static_cast<unsigned int>(t / m_fDeltaT);
            localT = (t - m_fDeltaT * static_cast<float>(p)) / m_fDeltaT;
        }
        // Unsigned on purpose: p - 1 at p = 0 and indexes past the end all
        // read the last point.
        GXPoint pp0 = m_pPoints->getControlPointAtIndex(p - 1);
        GXPoint pp1 = m_pPoints->getControlPointAtIndex(p + 0);
        GXPoint pp2 = m_pPoints->getControlPointAtIndex(p + 1);
        GXPoint pp3 = m_pPoints->getControlPointAtIndex(p + 2);
        newPosition = gxCardinalSplineAt(pp0, pp1, pp2, pp3, m_fTension, localT);
    }

    // The difference is what others have moved the node by since the last update. It is added to a
    // running total because the path point is computed afresh each time: a node pushed 5 to the
    // right once stays 5 to the right of the path.
    const GXPoint diff = m_pTarget->getPosition() - m_previousPosition;
    if (diff.x != 0 || diff.y != 0)
        m_accumulatedDiff = m_accumulatedDiff + diff;
    newPosition = newPosition + m_accumulatedDiff;
    updatePosition(newPosition);
}

void GXCardinalSplineTo::updatePosition(GXPoint& newPosition)
{
    m_pTarget->setPosition(newPosition);
    // Has to match the position just set, or the next update would take this action's own step for
    // outside movement.
    m_previousPosition = newPosition;
}

GXFiniteTimeAction* GXCardinalSplineTo::reverse()
{
    // An action without points gets an empty array here. GXCatmullRomTo inherits this method, so
    // its reverse is a plain GXCardinalSplineTo with the same tension.
    GXPointArray* reversed = m_pPoints ? m_pPoints->reverse() : GXPointArray::create(0);
    return GXCardinalSplineTo::create(m_fDuration, reversed, m_fTension);
}

// GXCardinalSplineBy

GXCardinalSplineBy* GXCardinalSplineBy::create(float duration, GXPointArray* points, float tension)
{
    return createSpline<GXCardinalSplineBy>(duration, points, tension);
}

GXObject* GXCardinalSplineBy::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXCardinalSplineBy> copy(zone);
    // The zone carries the object made here, so the base class fills a GXCardinalSplineBy instead
    // of creating a GXCardinalSplineTo. m_startPosition is not copied, as each start sets it.
    return GXCardinalSplineTo::copyWithZone(copy.zone());
}

void GXCardinalSplineBy::startWithTarget(GXNode* target)
{
    GXCardinalSplineTo::startWithTarget(target);
    m_startPosition = target->getPosition();
}

void GXCardinalSplineBy::updatePosition(GXPoint& newPosition)
{
    const GXPoint position = newPosition + m_startPosition;
    m_pTarget->setPosition(position);
    // Keeps the absolute position, not the relative one passed in, since update compares it with
    // the node's getPosition.
    m_previousPosition = position;
}

GXFiniteTimeAction* GXCardinalSplineBy::reverse()
{
    std::vector<GXPoint> points;
    if (m_pPoints)
        points = m_pPoints->getControlPoints();
    if (!points.empty()) {
        // The steps between successive points, taken in reverse order and
        // negated, added up again from the negated first point.
        GXPoint p = points[0];
        // p keeps the original value of the previous point, whose slot may already hold a step.
        // Points at x = 0, 10, 30 become 0, 10, 20.
        for (size_t i = 1; i < points.size(); ++i) {
            const GXPoint current = points[i];
            points[i] = current - p;
            p = current;
        }
        // The example is now 20, 10, 0. The old first point, now last, is then negated and moved
        // to the front, which gives 0, 20, 10.
        std::reverse(points.begin(), points.end());
        p = -points.back();
        points.pop_back();
        points.insert(points.begin(), p);
        // Adding up the negated steps gives 0, -20, -30: the way from 30 back to 0, measured from
        // 30.
        for (size_t i = 1; i < points.size(); ++i) {
            points[i] = -points[i] + p;
            p = points[i];
        }
    }
    GXPointArray* reversed = GXPointArray::create(static_cast<unsigned int>(points.size()));
    reversed->setControlPoints(std::move(points));
    return GXCardinalSplineBy::create(m_fDuration, reversed, m_fTension);
}

// Catmull-Rom

GXCatmullRomTo* GXCatmullRomTo::create(float duration, GXPointArray* points)
{
    return createSpline<GXCatmullRomTo>(duration, points, 0.5f);
}

GXObject* GXCatmullRomTo::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXCatmullRomTo> copy(zone);
    return GXCardinalSplineTo::copyWithZone(copy.zone());
}

GXCatmullRomBy* GXCatmullRomBy::create(float duration, GXPointArray* points)
{
    return createSpline<GXCatmullRomBy>(duration, points, 0.5f);
}

GXObject* GXCatmullRomBy::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXCatmullRomBy> copy(zone);
    // The object made here passes through both spline classes, and each finds it in the zone. The
    // tension of 0.5 reaches the copy as an ordinary field.
    return GXCardinalSplineBy::copyWithZone(copy.zone());
}

}  // namespace gx
