/*
 * Animates a node's scale linearly on each axis. Starting reads the node's current scale and fixes
 * the delta, and update then sets start + delta * t, so the result depends on t alone and not on
 * earlier frames. GXScaleBy shares that update and differs in how the delta is worked out at the
 * start.
 */
#include "gx/actions/GXScaleTo.h"

#include "gx/actions/GXCopyTarget.h"
#include "gx/base_nodes/GXNode.h"

namespace gx {

GXScaleTo* GXScaleTo::create(float duration, float scale)
{
    return create(duration, scale, scale);
}

GXScaleTo* GXScaleTo::create(float duration, float scaleX, float scaleY)
{
    GXScaleTo* action = new GXScaleTo();
    action->initWithDuration(duration, scaleX, scaleY);
    action->autorelease();
    return action;
}

bool GXScaleTo::initWithDuration(float duration, float scaleX, float scaleY)
{
    GXActionInterval::initWithDuration(duration);
    m_fEndScaleX = scaleX;
    m_fEndScaleY = scaleY;
    return true;
}

GXObject* GXScaleTo::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXScaleTo> copy(zone);
    GXActionInterval::copyWithZone(copy.zone());
    // Only duration and end values are carried over; start and delta are worked out when the copy
    // is started.
    copy.get()->initWithDuration(m_fDuration, m_fEndScaleX, m_fEndScaleY);
    return copy.get();
}

void GXScaleTo::startWithTarget(GXNode* target)
{
    GXActionInterval::startWithTarget(target);
    m_fStartScaleX = target->getScaleX();
    m_fStartScaleY = target->getScaleY();
    m_fDeltaX = m_fEndScaleX - m_fStartScaleX;
    m_fDeltaY = m_fEndScaleY - m_fStartScaleY;
}

void GXScaleTo::update(float t)
{
    // Without a target there is nothing to scale, so the call has no effect.
    if (!m_pTarget)
        return;
    m_pTarget->setScaleX(m_fStartScaleX + m_fDeltaX * t);
    m_pTarget->setScaleY(m_fStartScaleY + m_fDeltaY * t);
}

// GXScaleBy

GXScaleBy* GXScaleBy::create(float duration, float scale)
{
    return create(duration, scale, scale);
}

GXScaleBy* GXScaleBy::create(float duration, float scaleX, float scaleY)
{
    GXScaleBy* action = new GXScaleBy();
    action->initWithDuration(duration, scaleX, scaleY);
    action->autorelease();
    return action;
}

GXObject* GXScaleBy::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXScaleBy> copy(zone);
    // Passing on this zone lets the base fill in a GXScaleBy, so the copy stays relative.
    return GXScaleTo::copyWithZone(copy.zone());
}

void GXScaleBy::startWithTarget(GXNode* target)
{
    GXScaleTo::startWithTarget(target);
    // Replaces the base's delta, since the end fields hold factors here: start 2 and factor 3 give
    // 2 * 3 - 2 = 4, ending at 6.
    m_fDeltaX = m_fStartScaleX * m_fEndScaleX - m_fStartScaleX;
    m_fDeltaY = m_fStartScaleY * m_fEndScaleY - m_fStartScaleY;
}

GXFiniteTimeAction* GXScaleBy::reverse()
{
    // The inverse factor undoes the scaling: 4 becomes 0.25.
    return create(m_fDuration, 1 / m_fEndScaleX, 1 / m_fEndScaleY);
}

}  // namespace gx
