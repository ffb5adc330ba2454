/*
 * Moves a node along a chain of parabolic hops by adding an offset, computed from the progress
 * alone, to the position recorded at the start. The start must therefore come before the updates.
 * GXJumpTo reuses the whole motion and only replaces the delta at each start, so that the path
 * ends at a fixed point.
 */
#include "gx/actions/GXJumpBy.h"

#include "gx/actions/GXCopyTarget.h"
#include "gx/actions/GXStackedPosition.h"
#include "gx/base_nodes/GXNode.h"

#include <cmath>

namespace gx {

GXJumpBy* GXJumpBy::create(float duration, const GXPoint& delta, float height, unsigned int jumps)
{
    GXJumpBy* action = new GXJumpBy();
    action->initWithDuration(duration, delta, height, jumps);
    action->autorelease();
    return action;
}

bool GXJumpBy::initWithDuration(float duration, const GXPoint& delta, float height, unsigned int jumps)
{
    GXActionInterval::initWithDuration(duration);
    m_delta = delta;
    m_height = height;
    m_nJumps = jumps;
    return true;
}

GXObject* GXJumpBy::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXJumpBy> copy(zone);
    GXActionInterval::copyWithZone(copy.zone());
    copy.get()->GXJumpBy::initWithDuration(m_fDuration, m_delta, m_height, m_nJumps);
    return copy.get();
}

void GXJumpBy::startWithTarget(GXNode* target)
{
    GXActionInterval::startWithTarget(target);
    m_previousPos = m_startPosition = target->getPosition();
}

void GXJumpBy::update(float t)
{
    if (!m_pTarget)
        return;
    // The position within the current hop, from 0 up to 1. With 2 jumps, a height of 50 and t =
    // 0.25 it is 0.5, so the arc term is 50 * 4 * 0.5 * 0.5 = 50, the top of the first hop. At t =
    // 1 it is 0 and just the delta remains.
    const float frac = fmodf(t * static_cast<float>(m_nJumps), 1.0f);
    const float y = m_height * 4 * frac * (1 - frac) + m_delta.y * t;
    const float x = m_delta.x * t;
    gxStackPosition(m_pTarget, m_startPosition, m_previousPos, GXPoint(x, y));
}

GXFiniteTimeAction* GXJumpBy::reverse()
{
    return GXJumpBy::create(m_fDuration, -m_delta, m_height, m_nJumps);
}

// GXJumpTo

GXJumpTo* GXJumpTo::create(float duration, const GXPoint& position, float height, int jumps)
{
    GXJumpTo* action = new GXJumpTo();
    action->initWithDuration(duration, position, height, static_cast<unsigned int>(jumps));
    action->autorelease();
    return action;
}

bool GXJumpTo::initWithDuration(float duration, const GXPoint& position, float height, unsigned int jumps)
{
    // The position only fills the delta's place here; startWithTarget works out the real one.
    GXJumpBy::initWithDuration(duration, position, height, jumps);
    m_endPosition = position;
    return true;
}

GXObject* GXJumpTo::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXJumpTo> copy(zone);
    GXJumpBy::copyWithZone(copy.zone());
    copy.get()->initWithDuration(m_fDuration, m_endPosition, m_height, m_nJumps);
    return copy.get();
}

void GXJumpTo::startWithTarget(GXNode* target)
{
    GXJumpBy::startWithTarget(target);
    // The base start must run first, as it records m_startPosition.
    m_delta = m_endPosition - m_startPosition;
}

}  // namespace gx
