/*
 * Wraps a timed effect and drives its amplitude rate while it runs. At each step the subclass's
 * strength curve gives a value for the time, the base class raises it to the rate, hands it to the
 * effect and then updates the effect. The base class also owns the effect, forwards start and
 * stop, and does the shared part of copying. initWithAction must succeed before the action is
 * started, updated, copied or reversed, since those use the effect directly.
 */
#include "gx/effects/GXAccelDeccelAmplitude.h"

#include "gx/actions/GXCopyTarget.h"
#include "gx/effects/GXEffectCreate.h"
#include "gx/platform/GXCommon.h"

#include <cmath>

namespace gx {

GXAmplitudeAction::~GXAmplitudeAction()
{
    if (m_pOther)
        m_pOther->release();
}

bool GXAmplitudeAction::initWithAction(GXAction* action, float duration)
{
    // The cast gives null for a null action too, so both cases end in the log line.
    GXActionInterval* effect = dynamic_cast<GXActionInterval*>(action);
    if (!effect) {
        GXLog("an amplitude action needs a timed action to wrap");
        return false;
    }
    if (!GXActionInterval::initWithDuration(duration))
        return false;
    m_fRate = 1.0f;
    // Nothing of the held effect changes until both checks have passed. Retaining before releasing
    // keeps the effect alive when the same one is passed again.
    effect->retain();
    if (m_pOther)
        m_pOther->release();
    m_pOther = effect;
    return true;
}

void GXAmplitudeAction::copyInto(GXAmplitudeAction* copy)
{
    // The copy gets an effect of its own, so the two wrappers do not set each other's amplitude.
    // initWithAction takes its own reference, and the release gives up the one from copy().
    GXActionInterval* other = static_cast<GXActionInterval*>(m_pOther->copy());
    copy->initWithAction(other, m_fDuration);
    other->release();
    // Has to follow initWithAction, which resets the rate to 1.
    copy->m_fRate = m_fRate;
}

void GXAmplitudeAction::startWithTarget(GXNode* target)
{
    GXActionInterval::startWithTarget(target);
    m_pOther->startWithTarget(target);
}

void GXAmplitudeAction::stop()
{
    m_pOther->stop();
    GXActionInterval::stop();
}

void GXAmplitudeAction::update(float t)
{
    // The amplitude is set first so that the effect's update works with this step's value. A
    // strength of 0.5 with rate 2 gives 0.25; rate 0 gives 1 at any strength.
    m_pOther->setAmplitudeRate(std::pow(strength(t), m_fRate));
    m_pOther->update(t);
}

GXAccelAmplitude* GXAccelAmplitude::create(GXAction* action, float duration)
{
    return gxCreateEffect<GXAccelAmplitude>([&](GXAccelAmplitude* wrapper) { return wrapper->initWithAction(action, duration); });
}

GXObject* GXAccelAmplitude::copyWithZone(GXZone* zone)
{
    // The base class part is copied first; copyInto then initialises the copy with the duration
    // and a copied effect.
    GXCopyTarget<GXAccelAmplitude> copy(zone);
    GXActionInterval::copyWithZone(copy.zone());
    copyInto(copy.get());
    return copy.get();
}

GXFiniteTimeAction* GXAccelAmplitude::reverse()
{
    // Only the effect is reversed: the new wrapper still grows in strength from start to end.
    return GXAccelAmplitude::create(m_pOther->reverse(), m_fDuration);
}

GXDeccelAmplitude* GXDeccelAmplitude::create(GXAction* action, float duration)
{
    return gxCreateEffect<GXDeccelAmplitude>([&](GXDeccelAmplitude* wrapper) { return wrapper->initWithAction(action, duration); });
}

GXObject* GXDeccelAmplitude::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXDeccelAmplitude> copy(zone);
    GXActionInterval::copyWithZone(copy.zone());
    copyInto(copy.get());
    return copy.get();
}

GXFiniteTimeAction* GXDeccelAmplitude::reverse()
{
    return GXDeccelAmplitude::create(m_pOther->reverse(), m_fDuration);
}

GXAccelDeccelAmplitude* GXAccelDeccelAmplitude::create(GXAction* action, float duration)
{
    return gxCreateEffect<GXAccelDeccelAmplitude>([&](GXAccelDeccelAmplitude* wrapper) { return wrapper->initWithAction(action, duration); });
}

GXObject* GXAccelDeccelAmplitude::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXAccelDeccelAmplitude> copy(zone);
    GXActionInterval::copyWithZone(copy.zone());
    copyInto(copy.get());
    return copy.get();
}

GXFiniteTimeAction* GXAccelDeccelAmplitude::reverse()
{
    return GXAccelDeccelAmplitude::create(m_pOther->reverse(), m_fDuration);
}

float GXAccelDeccelAmplitude::strength(float t) const
{
    // A triangle with its peak at t = 0.5: t = 0.25 gives 0.5, and t = 0.75 gives 1.5, folded back
    // to 1 - 0.5 = 0.5.
    float f = t * 2;
    if (f > 1)
        f = 1 - (f - 1);
    return f;
}

}  // namespace gx
