/*
 * Splits one progress from 0 to 1 into equal shares, one for each repetition of the inner action.
 * The start sets the first boundary, and update moves it on as repetitions complete, finishing and
 * restarting the inner action on the way. The end is decided by the count of completed
 * repetitions, not by elapsed time. An inner action must be set before any other call, as the
 * methods use it unchecked.
 */
#include "gx/actions/GXRepeat.h"

#include "gx/actions/GXActionInstant.h"
#include "gx/actions/GXCopyTarget.h"
#include "gx/platform/GXCommon.h"

#include <cmath>

namespace gx {

GXRepeat::GXRepeat() : m_uTimes(0), m_uTotal(0), m_fNextDt(0), m_bActionInstant(false), m_pInnerAction(nullptr) {}

GXRepeat::~GXRepeat()
{
    if (m_pInnerAction) {
        m_pInnerAction->release();
    }
}

GXRepeat* GXRepeat::create(GXFiniteTimeAction* action, unsigned int times)
{
    if (!action) {
        GXLog("a repeat needs an action to repeat");
        return nullptr;
    }
    GXRepeat* repeat = new GXRepeat();
    repeat->initWithAction(action, times);
    repeat->autorelease();
    return repeat;
}

bool GXRepeat::initWithAction(GXFiniteTimeAction* action, unsigned int times)
{
    bool instant = dynamic_cast<GXActionInstant*>(action) != nullptr;
    // An instant action runs at each boundary between repetitions only. A
    // count of 0 stays 0 instead of wrapping round.
    setInnerAction(action, instant && times > 0 ? times - 1 : times);
    initWithDuration(action->getDuration() * static_cast<float>(times));
    return true;
}

void GXRepeat::setInnerAction(GXFiniteTimeAction* action, unsigned int storedTimes)
{
    // Retaining before releasing keeps the action alive when it is the one already held.
    action->retain();
    if (m_pInnerAction) {
        m_pInnerAction->release();
    }
    m_pInnerAction = action;
    m_uTimes = storedTimes;
    m_uTotal = 0;
    m_bActionInstant = dynamic_cast<GXActionInstant*>(action) != nullptr;
}

GXObject* GXRepeat::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXRepeat> copy(zone);
    GXActionInterval::copyWithZone(copy.zone());
    GXFiniteTimeAction* inner = static_cast<GXFiniteTimeAction*>(m_pInnerAction->copy());
    // m_uTimes is already reduced for an instant action; going through initWithAction would take
    // off one more.
    copy.get()->setInnerAction(inner, m_uTimes);
    inner->release();
    return copy.get();
}

bool GXRepeat::isDone()
{
    return m_uTotal == m_uTimes;
}

void GXRepeat::startWithTarget(GXNode* target)
{
    m_uTotal = 0;
    // The share of one repetition: 2 seconds out of 6 give a first boundary at 1/3.
    m_fNextDt = m_pInnerAction->getDuration() / m_fDuration;
    GXActionInterval::startWithTarget(target);
    m_pInnerAction->startWithTarget(target);
}

void GXRepeat::stop()
{
    m_pInnerAction->stop();
    GXActionInterval::stop();
}

void GXRepeat::update(float t)
{
    const float times = static_cast<float>(m_uTimes);
    if (t < m_fNextDt) {
        m_pInnerAction->update(std::fmod(t * times, 1.0f));
        return;
    }
    const float share = m_pInnerAction->getDuration() / m_fDuration;
    // A long step can cross several boundaries. With 3 repetitions, a first update at t = 0.7
    // passes 1/3 and 2/3, so two are completed and the third is then set to (0.7 - 2/3) / (1/3),
    // about 0.1.
    while (t > m_fNextDt && m_uTotal < m_uTimes) {
        m_pInnerAction->update(1);
        ++m_uTotal;
        m_pInnerAction->stop();
        m_pInnerAction->startWithTarget(m_pTarget);
        m_fNextDt += share;
    }
    // The loop's strict comparison skips a boundary met exactly, so the last repetition may still
    // have to be counted here.
    if (t >= 1 && m_uTotal < m_uTimes) {
        ++m_uTotal;
    }
    // An instant action has already run in the loop; updating it below would run it once too
    // often.
    if (m_bActionInstant) {
        return;
    }
    if (m_uTotal == m_uTimes) {
        m_pInnerAction->update(1);
        m_pInnerAction->stop();
    } else {
        // The progress into the current repetition, in the inner action's
        // own units: at a boundary it is the inner action's end.
        m_pInnerAction->update((t - (m_fNextDt - share)) / share);
    }
}

GXFiniteTimeAction* GXRepeat::reverse()
{
    GXFiniteTimeAction* inner = m_pInnerAction->reverse();
    if (!inner) {
        return nullptr;
    }
    GXRepeat* repeat = GXRepeat::create(inner, m_uTimes);
    // create takes one off the count for an instant action, so the stored count is put back: 4
    // would otherwise become 3.
    repeat->setInnerAction(inner, m_uTimes);
    return repeat;
}

}  // namespace gx
