/*
 * Plays another action from its end to its start by forwarding each update with the progress
 * mirrored. Starting and stopping are passed on as they are, so the inner action prepares itself
 * as for a forward run. An action must be set before those calls.
 */
#include "gx/actions/GXReverseTime.h"

#include "gx/actions/GXCopyTarget.h"
#include "gx/platform/GXCommon.h"

namespace gx {

GXReverseTime::GXReverseTime() : m_pOther(nullptr) {}

GXReverseTime::~GXReverseTime()
{
    if (m_pOther) {
        m_pOther->release();
    }
}

GXReverseTime* GXReverseTime::create(GXFiniteTimeAction* action)
{
    if (!action) {
        GXLog("a reverse-time needs an action to reverse");
        return nullptr;
    }
    GXReverseTime* reverse = new GXReverseTime();
    reverse->initWithAction(action);
    reverse->autorelease();
    return reverse;
}

bool GXReverseTime::initWithAction(GXFiniteTimeAction* action)
{
    initWithDuration(action->getDuration());
    // Retained before the old one is released, in case both are the same action.
    action->retain();
    if (m_pOther) {
        m_pOther->release();
    }
    m_pOther = action;
    return true;
}

GXObject* GXReverseTime::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXReverseTime> copy(zone);
    GXActionInterval::copyWithZone(copy.zone());
    GXFiniteTimeAction* other = static_cast<GXFiniteTimeAction*>(m_pOther->copy());
    copy.get()->initWithAction(other);
    other->release();
    return copy.get();
}

void GXReverseTime::startWithTarget(GXNode* target)
{
    GXActionInterval::startWithTarget(target);
    m_pOther->startWithTarget(target);
}

void GXReverseTime::stop()
{
    m_pOther->stop();
    GXActionInterval::stop();
}

void GXReverseTime::update(float t)
{
    if (m_pOther) {
        // At t = 0.25 the inner action is set to 0.75; the first update at t = 0 puts it at its
        // end.
        m_pOther->update(1 - t);
    }
}

GXFiniteTimeAction* GXReverseTime::reverse()
{
    GXFiniteTimeAction* copy = static_cast<GXFiniteTimeAction*>(m_pOther->copy());
    // The copy comes with a reference of its own, which is handed to the autorelease pool.
    copy->autorelease();
    return copy;
}

}  // namespace gx
