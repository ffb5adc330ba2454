/*
 * Animates a node's skew linearly on each axis. GXSkewTo reduces the skew found at the start and
 * takes the shorter way to the end angle, while GXSkewBy runs the same start and then puts its own
 * deltas in place of the result. Both share the update, which sets start + delta * t.
 */
#include "gx/actions/GXSkewTo.h"

#include "gx/actions/GXCopyTarget.h"
#include "gx/base_nodes/GXNode.h"

#include <cmath>

namespace gx {

namespace {

float reduced(float angle, float turn)
{
    // The result keeps the angle's sign: with a turn of 180, 200 becomes 20 and -200 becomes -20.
    return angle > 0 ? fmodf(angle, turn) : fmodf(angle, -turn);
}

float shorterWay(float delta)
{
    // One turn at most is taken off or added: 270 becomes -90 and -200 becomes 160, while exactly
    // 180 or -180 stays.
    if (delta > 180)
        delta -= 360;
    if (delta < -180)
        delta += 360;
    return delta;
}

}  // namespace

GXSkewTo* GXSkewTo::create(float duration, float skewX, float skewY)
{
    GXSkewTo* action = new GXSkewTo();
    action->initWithDuration(duration, skewX, skewY);
    action->autorelease();
    return action;
}

bool GXSkewTo::initWithDuration(float duration, float skewX, float skewY)
{
    GXActionInterval::initWithDuration(duration);
    m_fEndSkewX = skewX;
    m_fEndSkewY = skewY;
    return true;
}

GXObject* GXSkewTo::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXSkewTo> copy(zone);
    GXActionInterval::copyWithZone(copy.zone());
    copy.get()->initWithDuration(m_fDuration, m_fEndSkewX, m_fEndSkewY);
    return copy.get();
}

void GXSkewTo::startWithTarget(GXNode* target)
{
    GXActionInterval::startWithTarget(target);
    m_fStartSkewX = reduced(target->getSkewX(), 180);
    m_fDeltaX = shorterWay(m_fEndSkewX - m_fStartSkewX);
    m_fStartSkewY = reduced(target->getSkewY(), 360);
    // From 10 to 350 the difference 340 becomes -20, so the skew ends at -10, the same direction
    // as 350.
    m_fDeltaY = shorterWay(m_fEndSkewY - m_fStartSkewY);
}

void GXSkewTo::update(float t)
{
    if (!m_pTarget)
        return;
    m_pTarget->setSkewX(m_fStartSkewX + m_fDeltaX * t);
    m_pTarget->setSkewY(m_fStartSkewY + m_fDeltaY * t);
}

// GXSkewBy

GXSkewBy* GXSkewBy::create(float duration, float deltaSkewX, float deltaSkewY)
{
    GXSkewBy* action = new GXSkewBy();
    action->initWithDuration(duration, deltaSkewX, deltaSkewY);
    action->autorelease();
    return action;
}

bool GXSkewBy::initWithDuration(float duration, float deltaSkewX, float deltaSkewY)
{
    GXSkewTo::initWithDuration(duration, deltaSkewX, deltaSkewY);
    m_fSkewX = deltaSkewX;
    m_fSkewY = deltaSkewY;
    return true;
}

GXObject* GXSkewBy::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXSkewBy> copy(zone);
    GXSkewTo::copyWithZone(copy.zone());
    // The base has just passed on its end skews, which are absolute once this action has started.
    // Setting the deltas again corrects that: after a start at 30 with delta 20, the copy would
    // otherwise get 50.
    copy.get()->initWithDuration(m_fDuration, m_fSkewX, m_fSkewY);
    return copy.get();
}

void GXSkewBy::startWithTarget(GXNode* target)
{
    GXSkewTo::startWithTarget(target);
    // The deltas are used as given, so a skew by 270 really passes through 270 degrees and is not
    // shortened to -90.
    m_fDeltaX = m_fSkewX;
    m_fDeltaY = m_fSkewY;
    m_fEndSkewX = m_fStartSkewX + m_fDeltaX;
    m_fEndSkewY = m_fStartSkewY + m_fDeltaY;
}

GXFiniteTimeAction* GXSkewBy::reverse()
{
    return create(m_fDuration, -m_fSkewX, -m_fSkewY);
}

}  // namespace gx
