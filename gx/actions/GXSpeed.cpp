/*
 * Wraps an interval action and scales the time it is given. The wrapper keeps no clock or duration
 * of its own: step passes on the scaled time, and the inner action decides when the whole is done.
 * Start and stop reach both the base class and the inner action.
 */
#include "gx/actions/GXSpeed.h"

#include "gx/actions/GXActionInterval.h"
#include "gx/actions/GXCopyTarget.h"
#include "gx/platform/GXCommon.h"

namespace gx {

GXSpeed::GXSpeed() : m_fSpeed(0), m_pInnerAction(nullptr) {}

GXSpeed::~GXSpeed()
{
    if (m_pInnerAction) {
        m_pInnerAction->release();
    }
}

GXSpeed* GXSpeed::create(GXActionInterval* action, float speed)
{
    if (!action) {
        GXLog("a speed action needs an action to run");
        return nullptr;
    }
    GXSpeed* result = new GXSpeed();
    result->initWithAction(action, speed);
    result->autorelease();
    return result;
}

bool GXSpeed::initWithAction(GXActionInterval* action, float speed)
{
    // Retaining first keeps the action alive when it is the one already held.
    action->retain();
    if (m_pInnerAction) {
        m_pInnerAction->release();
    }
    m_pInnerAction = action;
    m_fSpeed = speed;
    return true;
}

GXObject* GXSpeed::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXSpeed> copy(zone);
    GXAction::copyWithZone(copy.zone());
    GXActionInterval* inner = static_cast<GXActionInterval*>(m_pInnerAction->copy());
    copy.get()->initWithAction(inner, m_fSpeed);
    // The copy holds its own reference to the inner copy.
    inner->release();
    return copy.get();
}

bool GXSpeed::isDone()
{
    return m_pInnerAction->isDone();
}

void GXSpeed::startWithTarget(GXNode* target)
{
    GXAction::startWithTarget(target);
    m_pInnerAction->startWithTarget(target);
}

void GXSpeed::stop()
{
    m_pInnerAction->stop();
    GXAction::stop();
}

void GXSpeed::step(float dt)
{
    // At rate 2 a frame of 0.5 seconds advances the inner action by 1 second.
    m_pInnerAction->step(dt * m_fSpeed);
}

GXAction* GXSpeed::reverse()
{
    // The cast gives null both for a missing reverse and for one that is not an interval action,
    // which initWithAction could not take.
    GXActionInterval* inner = dynamic_cast<GXActionInterval*>(m_pInnerAction->reverse());
    if (!inner) {
        return nullptr;
    }
    return GXSpeed::create(inner, m_fSpeed);
}

}  // namespace gx
