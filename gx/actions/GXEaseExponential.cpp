/*
 * Reshapes progress with powers of 2 and passes the result to the inner action. In and out reverse
 * into each other, in-out into itself. The classes add no fields, so the base ease copy is enough
 * for them.
 */
#include "gx/actions/GXEaseExponential.h"

#include "gx/actions/GXCopyTarget.h"

#include <cmath>

namespace gx {

// The ends are exact so that an eased move or fade arrives where it should.

GXEaseExponentialIn* GXEaseExponentialIn::create(GXActionInterval* action)
{
    return make<GXEaseExponentialIn>(action);
}

GXObject* GXEaseExponentialIn::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXEaseExponentialIn> copy(zone);
    return GXActionEase::copyWithZone(copy.zone());
}

void GXEaseExponentialIn::update(float t)
{
    // Just after 0 the power is near 2^-10, about 0.00098, so subtracting 0.001 starts the curve
    // close to 0. Just before 1 it nears 0.999, and the special case closes that gap.
    m_pInner->update(t == 0 || t == 1 ? t : exp2f(10 * (t - 1)) - 0.001f);
}

GXFiniteTimeAction* GXEaseExponentialIn::reverse()
{
    return reverseAs<GXEaseExponentialOut>();
}

// GXEaseExponentialOut

GXEaseExponentialOut* GXEaseExponentialOut::create(GXActionInterval* action)
{
    return make<GXEaseExponentialOut>(action);
}

GXObject* GXEaseExponentialOut::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXEaseExponentialOut> copy(zone);
    return GXActionEase::copyWithZone(copy.zone());
}

void GXEaseExponentialOut::update(float t)
{
    // Only t = 1 needs a special case: t = 0 already gives 1 - 1 = 0, while the formula at 1 would
    // stop near 0.999.
    m_pInner->update(t == 1 ? 1 : 1 - exp2f(-10 * t));
}

GXFiniteTimeAction* GXEaseExponentialOut::reverse()
{
    return reverseAs<GXEaseExponentialIn>();
}

// GXEaseExponentialInOut

GXEaseExponentialInOut* GXEaseExponentialInOut::create(GXActionInterval* action)
{
    return make<GXEaseExponentialInOut>(action);
}

GXObject* GXEaseExponentialInOut::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXEaseExponentialInOut> copy(zone);
    return GXActionEase::copyWithZone(copy.zone());
}

void GXEaseExponentialInOut::update(float t)
{
    // Without this the curve would start near 0.0005 and stop near 0.9995.
    if (t == 0 || t == 1) {
        m_pInner->update(t);
        return;
    }
    t *= 2;
    if (t < 1)
        m_pInner->update(0.5f * exp2f(10 * (t - 1)));
    else
        m_pInner->update(0.5f * (2 - exp2f(-10 * (t - 1))));
}

GXFiniteTimeAction* GXEaseExponentialInOut::reverse()
{
    return reverseAs<GXEaseExponentialInOut>();
}

}  // namespace gx
