/*
 * Converts frame times into clamped progress. With duration 2 and steps of 0.5, the first step
 * passes 0, the second 0.25 and the fifth 1, when elapsed reaches 2 and isDone turns true.
 */
#include "gx/actions/GXActionInterval.h"

#include "gx/actions/GXCopyTarget.h"

#include <algorithm>
#include <cfloat>

namespace gx {

GXActionInterval::GXActionInterval() : m_elapsed(0), m_bFirstTick(true) {}

GXActionInterval* GXActionInterval::create(float d)
{
    GXActionInterval* action = new GXActionInterval();
    action->initWithDuration(d);
    action->autorelease();
    return action;
}

bool GXActionInterval::initWithDuration(float d)
{
    m_fDuration = d == 0 ? FLT_EPSILON : d;
    m_elapsed = 0;
    m_bFirstTick = true;
    return true;
}

GXObject* GXActionInterval::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXActionInterval> copy(zone);
    GXFiniteTimeAction::copyWithZone(copy.zone());
    // Also resets elapsed and the first-tick flag, so copying a half-run action gives one that
    // begins from 0.
    copy.get()->initWithDuration(m_fDuration);
    return copy.get();
}

bool GXActionInterval::isDone()
{
    return m_elapsed >= m_fDuration;
}

void GXActionInterval::startWithTarget(GXNode* target)
{
    GXFiniteTimeAction::startWithTarget(target);
    m_elapsed = 0;
    m_bFirstTick = true;
}

void GXActionInterval::step(float dt)
{
    if (m_bFirstTick) {
        m_bFirstTick = false;
        m_elapsed = 0;
    } else {
        m_elapsed += dt;
    }
    // The lower bound still matters after initWithDuration, because setDuration stores any value,
    // 0 included.
    float t = m_elapsed / std::max(m_fDuration, FLT_EPSILON);
    // Elapsed itself may overshoot: 2.1 of 2 seconds still passes exactly 1, so the action ends on
    // its final state.
    update(std::max(0.0f, std::min(1.0f, t)));
}

GXFiniteTimeAction* GXActionInterval::reverse()
{
    return nullptr;
}

void GXActionInterval::setAmplitudeRate(float) {}

float GXActionInterval::getAmplitudeRate()
{
    return 0;
}

}  // namespace gx
