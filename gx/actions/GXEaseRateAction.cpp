/*
 * Raises progress to a power and hands it to the inner action. The rate lives in the base class:
 * create and reverse set it through withRate, and the derived copies get it from
 * GXEaseRateAction::copyWithZone. It must not be 0 where its reciprocal is taken, in
 * GXEaseOut::update and in each reverse but that of in-out.
 */
#include "gx/actions/GXEaseRateAction.h"

#include "gx/actions/GXCopyTarget.h"

#include <cmath>

namespace gx {

namespace {

template <class T>
T* withRate(T* ease, float rate)
{
    if (ease)
        ease->setRate(rate);
    return ease;
}

}  // namespace

GXEaseRateAction* GXEaseRateAction::create(GXActionInterval* action, float rate)
{
    return withRate(make<GXEaseRateAction>(action), rate);
}

GXObject* GXEaseRateAction::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXEaseRateAction> copy(zone);
    GXActionEase::copyWithZone(copy.zone());
    copy.get()->m_fRate = m_fRate;
    return copy.get();
}

GXFiniteTimeAction* GXEaseRateAction::reverse()
{
    return withRate(reverseAs<GXEaseRateAction>(), 1 / m_fRate);
}

// GXEaseIn

GXEaseIn* GXEaseIn::create(GXActionInterval* action, float rate)
{
    return withRate(make<GXEaseIn>(action), rate);
}

GXObject* GXEaseIn::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXEaseIn> copy(zone);
    return GXEaseRateAction::copyWithZone(copy.zone());
}

void GXEaseIn::update(float t)
{
    // A rate above 1 starts slowly: rate 2 turns 0.5 into 0.25.
    m_pInner->update(powf(t, m_fRate));
}

GXFiniteTimeAction* GXEaseIn::reverse()
{
    // The type stays the same and the exponent changes: rate 2 becomes 0.5, which gives the curve
    // GXEaseOut has at rate 2.
    return withRate(reverseAs<GXEaseIn>(), 1 / m_fRate);
}

// GXEaseOut

GXEaseOut* GXEaseOut::create(GXActionInterval* action, float rate)
{
    return withRate(make<GXEaseOut>(action), rate);
}

GXObject* GXEaseOut::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXEaseOut> copy(zone);
    return GXEaseRateAction::copyWithZone(copy.zone());
}

void GXEaseOut::update(float t)
{
    // A rate above 1 starts fast: rate 2 turns 0.25 into 0.5.
    m_pInner->update(powf(t, 1 / m_fRate));
}

GXFiniteTimeAction* GXEaseOut::reverse()
{
    return withRate(reverseAs<GXEaseOut>(), 1 / m_fRate);
}

// GXEaseInOut

GXEaseInOut* GXEaseInOut::create(GXActionInterval* action, float rate)
{
    return withRate(make<GXEaseInOut>(action), rate);
}

GXObject* GXEaseInOut::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXEaseInOut> copy(zone);
    return GXEaseRateAction::copyWithZone(copy.zone());
}

void GXEaseInOut::update(float t)
{
    // With rate 2, a progress of 0.25 gives 0.5 * 0.25 = 0.125 and 0.75 gives 1 - 0.125 = 0.875,
    // mirrored about the middle.
    t *= 2;
    if (t < 1)
        m_pInner->update(0.5f * powf(t, m_fRate));
    else
        m_pInner->update(1.0f - 0.5f * powf(2 - t, m_fRate));
}

GXFiniteTimeAction* GXEaseInOut::reverse()
{
    // The curve is symmetric about its middle, so the rate is kept, not inverted.
    return withRate(reverseAs<GXEaseInOut>(), m_fRate);
}

}  // namespace gx
