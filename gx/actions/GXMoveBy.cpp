/*
 * Slides a node in a straight line by applying a share of a delta that grows with the progress.
 * The start records the node's position twice, as the origin of the motion and as the last
 * position set, and each update passes both to gxStackPosition. GXMoveTo differs only in deriving
 * the delta from its end position at each start.
 */
#include "gx/actions/GXMoveBy.h"

#include "gx/actions/GXCopyTarget.h"
#include "gx/actions/GXStackedPosition.h"
#include "gx/base_nodes/GXNode.h"

namespace gx {

GXMoveBy* GXMoveBy::create(float duration, const GXPoint& delta)
{
    GXMoveBy* action = new GXMoveBy();
    action->initWithDuration(duration, delta);
    action->autorelease();
    return action;
}

bool GXMoveBy::initWithDuration(float duration, const GXPoint& delta)
{
    GXActionInterval::initWithDuration(duration);
    m_positionDelta = delta;
    return true;
}

GXObject* GXMoveBy::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXMoveBy> copy(zone);
    GXActionInterval::copyWithZone(copy.zone());
    copy.get()->GXMoveBy::initWithDuration(m_fDuration, m_positionDelta);
    return copy.get();
}

void GXMoveBy::startWithTarget(GXNode* target)
{
    GXActionInterval::startWithTarget(target);
    m_previousPosition = m_startPosition = target->getPosition();
}

void GXMoveBy::update(float t)
{
    if (m_pTarget)
        gxStackPosition(m_pTarget, m_startPosition, m_previousPosition, m_positionDelta * t);
}

GXFiniteTimeAction* GXMoveBy::reverse()
{
    return GXMoveBy::create(m_fDuration, -m_positionDelta);
}

// GXMoveTo

GXMoveTo* GXMoveTo::create(float duration, const GXPoint& position)
{
    GXMoveTo* action = new GXMoveTo();
    action->initWithDuration(duration, position);
    action->autorelease();
    return action;
}

bool GXMoveTo::initWithDuration(float duration, const GXPoint& position)
{
    // The delta stays unset here, because it depends on where the node is when the action starts.
    GXActionInterval::initWithDuration(duration);
    m_endPosition = position;
    return true;
}

GXObject* GXMoveTo::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXMoveTo> copy(zone);
    GXMoveBy::copyWithZone(copy.zone());
    // The base copy has carried over just the duration and the delta.
    copy.get()->m_endPosition = m_endPosition;
    return copy.get();
}

void GXMoveTo::startWithTarget(GXNode* target)
{
    GXMoveBy::startWithTarget(target);
    // A node at (10, 0) sent to (110, 50) gets the delta (100, 50), and so an offset of (50, 25)
    // at t = 0.5.
    m_positionDelta = m_endPosition - target->getPosition();
}

}  // namespace gx
