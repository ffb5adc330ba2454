/*
 * Bends progress along a sine or cosine and hands it to the inner action. In and out reverse into
 * each other, in-out into itself. The classes add no fields, so their copies need only the base
 * ease copy.
 */
#include "gx/actions/GXEaseSine.h"

#include "gx/actions/GXCopyTarget.h"

#include <cmath>

namespace gx {

GXEaseSineIn* GXEaseSineIn::create(GXActionInterval* action)
{
    return make<GXEaseSineIn>(action);
}

GXObject* GXEaseSineIn::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXEaseSineIn> copy(zone);
    return GXActionEase::copyWithZone(copy.zone());
}

void GXEaseSineIn::update(float t)
{
    // Starts slowly: t = 0.5 gives 1 - 0.707, about 0.293.
    m_pInner->update(1 - cosf(t * kGXEaseHalfPi));
}

GXFiniteTimeAction* GXEaseSineIn::reverse()
{
    return reverseAs<GXEaseSineOut>();
}

// GXEaseSineOut

GXEaseSineOut* GXEaseSineOut::create(GXActionInterval* action)
{
    return make<GXEaseSineOut>(action);
}

GXObject* GXEaseSineOut::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXEaseSineOut> copy(zone);
    return GXActionEase::copyWithZone(copy.zone());
}

void GXEaseSineOut::update(float t)
{
    // Starts fast: t = 0.5 gives about 0.707, the in curve mirrored.
    m_pInner->update(sinf(t * kGXEaseHalfPi));
}

GXFiniteTimeAction* GXEaseSineOut::reverse()
{
    return reverseAs<GXEaseSineIn>();
}

// GXEaseSineInOut

GXEaseSineInOut* GXEaseSineInOut::create(GXActionInterval* action)
{
    return make<GXEaseSineInOut>(action);
}

GXObject* GXEaseSineInOut::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXEaseSineInOut> copy(zone);
    return GXActionEase::copyWithZone(copy.zone());
}

void GXEaseSineInOut::update(float t)
{
    // The cosine falls from 1 to -1, so the bracket runs from 0 to -2 and the factor -0.5 turns
    // that into 0 to 1.
    m_pInner->update(-0.5f * (cosf(kGXEasePi * t) - 1));
}

GXFiniteTimeAction* GXEaseSineInOut::reverse()
{
    return reverseAs<GXEaseSineInOut>();
}

}  // namespace gx
