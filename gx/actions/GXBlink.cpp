/*
 * Blinks a node by phase: update finds where t falls within its slice and sets the visibility from
 * that, while startWithTarget saves the state that stop puts back.
 */
#include "gx/actions/GXBlink.h"

#include "gx/actions/GXCopyTarget.h"
#include "gx/base_nodes/GXNode.h"

#include <cmath>

namespace gx {

GXBlink* GXBlink::create(float duration, unsigned int times)
{
    GXBlink* action = new GXBlink();
    action->initWithDuration(duration, times);
    action->autorelease();
    return action;
}

bool GXBlink::initWithDuration(float duration, unsigned int times)
{
    GXActionInterval::initWithDuration(duration);
    m_nTimes = times;
    return true;
}

GXObject* GXBlink::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXBlink> copy(zone);
    GXActionInterval::copyWithZone(copy.zone());
    copy.get()->initWithDuration(m_fDuration, m_nTimes);
    return copy.get();
}

void GXBlink::startWithTarget(GXNode* target)
{
    GXActionInterval::startWithTarget(target);
    m_bOriginalState = target->isVisible();
}

void GXBlink::update(float t)
{
    // The last update (t = 1) comes when the action is done: the stop that
    // follows restores the visibility.
    if (!m_pTarget || isDone())
        return;
    const float slice = 1.0f / static_cast<float>(m_nTimes);
    // With 4 blinks a slice is 0.25. At t = 0.3 the phase is 0.05, below 0.125, so the node is
    // hidden; at t = 0.4 it is 0.15 and the node shows.
    const float m = fmodf(t, slice);
    m_pTarget->setVisible(m > slice * 0.5f);
}

void GXBlink::stop()
{
    // Uses the saved state rather than true, so a node that was hidden at the start ends hidden.
    if (m_pTarget)
        m_pTarget->setVisible(m_bOriginalState);
    GXActionInterval::stop();
}

GXFiniteTimeAction* GXBlink::reverse()
{
    return create(m_fDuration, m_nTimes);
}

}  // namespace gx
