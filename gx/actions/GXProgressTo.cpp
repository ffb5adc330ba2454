/*
 * Drives a progress timer's percentage linearly between two values. Both actions refresh their
 * m_timer at the start and ask it for the timer on each update, doing nothing when it gives null.
 * They differ in where the first value comes from: GXProgressTo reads it off the timer at every
 * start, while GXProgressFromTo keeps the one it was given.
 */
#include "gx/actions/GXProgressTo.h"

#include "gx/actions/GXCopyTarget.h"
#include "gx/misc_nodes/GXProgressTimer.h"

namespace gx {

GXProgressTo* GXProgressTo::create(float duration, float percent)
{
    GXProgressTo* action = new GXProgressTo();
    action->initWithDuration(duration, percent);
    action->autorelease();
    return action;
}

bool GXProgressTo::initWithDuration(float duration, float percent)
{
    GXActionInterval::initWithDuration(duration);
    m_fTo = percent;
    return true;
}

GXObject* GXProgressTo::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXProgressTo> copy(zone);
    GXActionInterval::copyWithZone(copy.zone());
    // The starting percentage is not copied, since the copy reads its own when it starts.
    copy.get()->initWithDuration(m_fDuration, m_fTo);
    return copy.get();
}

void GXProgressTo::startWithTarget(GXNode* target)
{
    GXActionInterval::startWithTarget(target);
    GXProgressTimer* timer = m_timer.refresh(target);
    // A target that is no timer gives 0, which is then never used, as update skips it too.
    m_fFrom = timer ? timer->getPercentage() : 0;
    // A full bar refills from empty.
    if (m_fFrom == 100)
        m_fFrom = 0;
}

void GXProgressTo::update(float t)
{
    if (GXProgressTimer* timer = m_timer.get(m_pTarget))
        timer->setPercentage(m_fFrom + (m_fTo - m_fFrom) * t);
}

// GXProgressFromTo

GXProgressFromTo* GXProgressFromTo::create(float duration, float fromPercentage, float toPercentage)
{
    GXProgressFromTo* action = new GXProgressFromTo();
    action->initWithDuration(duration, fromPercentage, toPercentage);
    action->autorelease();
    return action;
}

bool GXProgressFromTo::initWithDuration(float duration, float fromPercentage, float toPercentage)
{
    GXActionInterval::initWithDuration(duration);
    m_fTo = toPercentage;
    m_fFrom = fromPercentage;
    return true;
}

GXObject* GXProgressFromTo::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXProgressFromTo> copy(zone);
    GXActionInterval::copyWithZone(copy.zone());
    copy.get()->initWithDuration(m_fDuration, m_fFrom, m_fTo);
    return copy.get();
}

void GXProgressFromTo::startWithTarget(GXNode* target)
{
    GXActionInterval::startWithTarget(target);
    // m_fFrom is left as it is, so a repeated run begins at the same percentage again.
    m_timer.refresh(target);
}

void GXProgressFromTo::update(float t)
{
    if (GXProgressTimer* timer = m_timer.get(m_pTarget))
        timer->setPercentage(m_fFrom + (m_fTo - m_fFrom) * t);
}

GXFiniteTimeAction* GXProgressFromTo::reverse()
{
    return create(m_fDuration, m_fTo, m_fFrom);
}

}  // namespace gx
