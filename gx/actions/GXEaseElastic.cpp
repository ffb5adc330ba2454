/*
 * Multiplies a sine wave by a growing or decaying power of 2 and feeds the result to the inner
 * action, which therefore sees values outside 0 to 1. The period travels with the ease: create and
 * the derived reverses set it through withPeriod, and the derived copies get it from
 * GXEaseElastic::copyWithZone.
 */
#include "gx/actions/GXEaseElastic.h"

#include "gx/actions/GXCopyTarget.h"

#include <cmath>

namespace gx {

namespace {

constexpr float kTwoPi = kGXEasePi * 2;
// A period of 0 would divide by zero.
constexpr float kDefaultPeriod = 0.3f;

// A null ease comes back as null, so the results of make and reverseAs can be wrapped without a
// check at each call.
template <class T>
T* withPeriod(T* ease, float period)
{
    if (ease)
        ease->setPeriod(period);
    return ease;
}

}  // namespace

GXEaseElastic* GXEaseElastic::create(GXActionInterval* action, float period)
{
    return withPeriod(make<GXEaseElastic>(action), period);
}

GXObject* GXEaseElastic::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXEaseElastic> copy(zone);
    GXActionEase::copyWithZone(copy.zone());
    // The derived copies rely on this line for their period. A period still at 0 is copied as 0,
    // and the copy then picks its own default.
    copy.get()->m_fPeriod = m_fPeriod;
    return copy.get();
}

GXFiniteTimeAction* GXEaseElastic::reverse()
{
    // Callers must be ready for null here; the in, out and in-out eases override this with a real
    // reverse.
    return nullptr;
}

// GXEaseElasticIn

GXEaseElasticIn* GXEaseElasticIn::create(GXActionInterval* action, float period)
{
    return withPeriod(make<GXEaseElasticIn>(action), period);
}

GXObject* GXEaseElasticIn::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXEaseElasticIn> copy(zone);
    return GXEaseElastic::copyWithZone(copy.zone());
}

void GXEaseElasticIn::update(float t)
{
    // The formula only comes near the ends: with a period of 0.3 it gives about -0.0005 at t = 0.
    if (t == 0 || t == 1) {
        m_pInner->update(t);
        return;
    }
    if (m_fPeriod == 0)
        m_fPeriod = kDefaultPeriod;
    // The quarter-period shift puts the sine at -1 when the shifted t reaches 0, so the curve
    // arrives at 1.
    const float s = m_fPeriod / 4;
    t = t - 1;
    m_pInner->update(-exp2f(10 * t) * sinf((t - s) * kTwoPi / m_fPeriod));
}

GXFiniteTimeAction* GXEaseElasticIn::reverse()
{
    return withPeriod(reverseAs<GXEaseElasticOut>(), m_fPeriod);
}

// GXEaseElasticOut

GXEaseElasticOut* GXEaseElasticOut::create(GXActionInterval* action, float period)
{
    return withPeriod(make<GXEaseElasticOut>(action), period);
}

GXObject* GXEaseElasticOut::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXEaseElasticOut> copy(zone);
    return GXEaseElastic::copyWithZone(copy.zone());
}

void GXEaseElasticOut::update(float t)
{
    if (t == 0 || t == 1) {
        m_pInner->update(t);
        return;
    }
    if (m_fPeriod == 0)
        m_fPeriod = kDefaultPeriod;
    // With this shift the wave starts at -1, and the added 1 brings the start of the curve to 0.
    const float s = m_fPeriod / 4;
    m_pInner->update(exp2f(-10 * t) * sinf((t - s) * kTwoPi / m_fPeriod) + 1);
}

GXFiniteTimeAction* GXEaseElasticOut::reverse()
{
    return withPeriod(reverseAs<GXEaseElasticIn>(), m_fPeriod);
}

// GXEaseElasticInOut

GXEaseElasticInOut* GXEaseElasticInOut::create(GXActionInterval* action, float period)
{
    return withPeriod(make<GXEaseElasticInOut>(action), period);
}

GXObject* GXEaseElasticInOut::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXEaseElasticInOut> copy(zone);
    return GXEaseElastic::copyWithZone(copy.zone());
}

void GXEaseElasticInOut::update(float t)
{
    if (t == 0 || t == 1) {
        m_pInner->update(t);
        return;
    }
    if (m_fPeriod == 0)
        m_fPeriod = kDefaultPeriod * 1.5f;
    const float s = m_fPeriod / 4;
    // Now -1 to 1. At 0 the sine is -1 and the power is 1, so both branches give 0.5 and the
    // halves join.
    t = t * 2 - 1;
    if (t < 0)
        m_pInner->update(-0.5f * exp2f(10 * t) * sinf((t - s) * kTwoPi / m_fPeriod));
    else
        m_pInner->update(exp2f(-10 * t) * sinf((t - s) * kTwoPi / m_fPeriod) * 0.5f + 1);
}

GXFiniteTimeAction* GXEaseElasticInOut::reverse()
{
    return withPeriod(reverseAs<GXEaseElasticInOut>(), m_fPeriod);
}

}  // namespace gx
