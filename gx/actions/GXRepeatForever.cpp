/*
 * Loops an inner interval action by stepping it directly and starting it again once it reports
 * that it is done. The base step is bypassed, so the inner action alone keeps the time. An inner
 * action must be set before starting, stepping, copying or reversing.
 */
#include "gx/actions/GXRepeatForever.h"

#include "gx/actions/GXCopyTarget.h"
#include "gx/platform/GXCommon.h"

namespace gx {

GXRepeatForever::GXRepeatForever() : m_pInnerAction(nullptr) {}

GXRepeatForever::~GXRepeatForever()
{
    if (m_pInnerAction) {
        m_pInnerAction->release();
    }
}

GXRepeatForever* GXRepeatForever::create(GXActionInterval* action)
{
    if (!action) {
        GXLog("a repeat-forever needs an action to repeat");
        return nullptr;
    }
    GXRepeatForever* repeat = new GXRepeatForever();
    repeat->initWithAction(action);
    repeat->autorelease();
    return repeat;
}

bool GXRepeatForever::initWithAction(GXActionInterval* action)
{
    // Retained before the old one is released, so that passing the action already held does not
    // free it.
    action->retain();
    if (m_pInnerAction) {
        m_pInnerAction->release();
    }
    m_pInnerAction = action;
    return true;
}

GXObject* GXRepeatForever::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXRepeatForever> copy(zone);
    GXActionInterval::copyWithZone(copy.zone());
    GXActionInterval* inner = static_cast<GXActionInterval*>(m_pInnerAction->copy());
    copy.get()->initWithAction(inner);
    // The new repeat holds its own reference by now, so the one that came with the copy is given
    // up.
    inner->release();
    // It has no duration of its own.
    copy.get()->m_fDuration = m_fDuration;
    return copy.get();
}

bool GXRepeatForever::isDone()
{
    return false;
}

void GXRepeatForever::startWithTarget(GXNode* target)
{
    GXActionInterval::startWithTarget(target);
    m_pInnerAction->startWithTarget(target);
}

void GXRepeatForever::step(float dt)
{
    m_pInnerAction->step(dt);
    if (m_pInnerAction->isDone()) {
        // Read before the restart, which begins a new run. A 1 second action that has reached 1.05
        // hands 0.05 on. There is no loop, so one call restarts the action once at most.
        float overrun = m_pInnerAction->getElapsed() - m_pInnerAction->getDuration();
        m_pInnerAction->startWithTarget(m_pTarget);
        // The first step after a start counts no time; the second carries
        // what overran the end of the last run.
        m_pInnerAction->step(0);
        m_pInnerAction->step(overrun);
    }
}

GXFiniteTimeAction* GXRepeatForever::reverse()
{
    GXActionInterval* inner = dynamic_cast<GXActionInterval*>(m_pInnerAction->reverse());
    // Also taken when the reverse exists but is not an interval action.
    if (!inner) {
        return nullptr;
    }
    return GXRepeatForever::create(inner);
}

}  // namespace gx
