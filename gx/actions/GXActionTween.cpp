/*
 * Animates a float chosen by name: update works out the current value and hands it, with the key,
 * to the target through its delegate interface. startWithTarget has to run first, because it looks
 * up the delegate and sets the delta that update counts with.
 */
#include "gx/actions/GXActionTween.h"

#include "gx/actions/GXCopyTarget.h"
#include "gx/base_nodes/GXNode.h"

namespace gx {

GXActionTween* GXActionTween::create(float duration, const char* key, float from, float to)
{
    GXActionTween* action = new GXActionTween();
    action->initWithDuration(duration, key, from, to);
    action->autorelease();
    return action;
}

bool GXActionTween::initWithDuration(float duration, const char* key, float from, float to)
{
    GXActionInterval::initWithDuration(duration);
    m_strKey = key ? key : "";
    m_fFrom = from;
    m_fTo = to;
    return true;
}

GXObject* GXActionTween::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXActionTween> copy(zone);
    GXActionInterval::copyWithZone(copy.zone());
    copy.get()->initWithDuration(m_fDuration, m_strKey.c_str(), m_fFrom, m_fTo);
    return copy.get();
}

void GXActionTween::startWithTarget(GXNode* target)
{
    GXActionInterval::startWithTarget(target);
    m_delegate.refresh(target);
    m_fDelta = m_fTo - m_fFrom;
}

void GXActionTween::update(float t)
{
    // Counts back from the end value, so t = 1 gives m_fTo itself. From 10 to 30 the delta is 20,
    // and t = 0.25 gives 30 - 20 * 0.75 = 15.
    if (GXActionTweenDelegate* delegate = m_delegate.get(m_pTarget))
        delegate->updateTweenAction(m_fTo - m_fDelta * (1 - t), m_strKey.c_str());
}

GXFiniteTimeAction* GXActionTween::reverse()
{
    return create(m_fDuration, m_strKey.c_str(), m_fTo, m_fFrom);
}

}  // namespace gx
