/*
 * Forwards start, update and stop to one retained interval action. Time is counted by the ease's
 * own inherited step, so the inner action sees only the progress passed to its update and its own
 * elapsed time stays at 0.
 */
#include "gx/actions/GXActionEase.h"

#include "gx/actions/GXCopyTarget.h"
#include "gx/platform/GXCommon.h"

namespace gx {

GXActionEase::~GXActionEase()
{
    if (m_pInner)
        m_pInner->release();
}

bool GXActionEase::acceptsInner(GXActionInterval* action)
{
    if (!action)
        GXLog("ease: refused a null inner action");
    return action != nullptr;
}

GXActionEase* GXActionEase::create(GXActionInterval* action)
{
    return make<GXActionEase>(action);
}

// action must not be null; make checks that through acceptsInner before it calls this.
bool GXActionEase::initWithAction(GXActionInterval* action)
{
    if (!initWithDuration(action->getDuration()))
        return false;
    // Retained before the old one is released, so that passing the action already held cannot
    // destroy it.
    action->retain();
    if (m_pInner)
        m_pInner->release();
    m_pInner = action;
    return true;
}

GXObject* GXActionEase::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXActionEase> copy(zone);
    GXActionInterval::copyWithZone(copy.zone());
    GXObject* inner = m_pInner->copy();
    copy.get()->initWithAction(static_cast<GXActionInterval*>(inner));
    // The copy came with one reference and initWithAction took its own, so the first is given
    // back.
    inner->release();
    return copy.get();
}

void GXActionEase::startWithTarget(GXNode* target)
{
    GXActionInterval::startWithTarget(target);
    m_pInner->startWithTarget(m_pTarget);
}

void GXActionEase::stop()
{
    m_pInner->stop();
    GXActionInterval::stop();
}

void GXActionEase::update(float t)
{
    m_pInner->update(t);
}

GXActionInterval* GXActionEase::reversedInner()
{
    // The cast also gives null for a reverse that is not an interval action, which reverseAs
    // passes on as no reverse.
    return dynamic_cast<GXActionInterval*>(m_pInner->reverse());
}

GXFiniteTimeAction* GXActionEase::reverse()
{
    return reverseAs<GXActionEase>();
}

}  // namespace gx
