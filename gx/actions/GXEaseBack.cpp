/*
 * Reshapes progress with a cubic that leaves the 0 to 1 range and hands the result to the inner
 * action, which must therefore accept values below 0 and above 1. In and out reverse into each
 * other, in-out into itself.
 */
#include "gx/actions/GXEaseBack.h"

#include "gx/actions/GXCopyTarget.h"

namespace gx {

namespace {

constexpr float kOvershoot = 1.70158f;
constexpr float kInOutOvershoot = kOvershoot * 1.525f;

}  // namespace

GXEaseBackIn* GXEaseBackIn::create(GXActionInterval* action)
{
    return make<GXEaseBackIn>(action);
}

GXObject* GXEaseBackIn::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXEaseBackIn> copy(zone);
    return GXActionEase::copyWithZone(copy.zone());
}

void GXEaseBackIn::update(float t)
{
    // At t = 0.5 this is 0.25 * (1.35079 - 1.70158), about -0.088; at t = 1 the bracket is 1, so
    // the curve ends on 1.
    m_pInner->update(t * t * ((kOvershoot + 1) * t - kOvershoot));
}

GXFiniteTimeAction* GXEaseBackIn::reverse()
{
    return reverseAs<GXEaseBackOut>();
}

// GXEaseBackOut

GXEaseBackOut* GXEaseBackOut::create(GXActionInterval* action)
{
    return make<GXEaseBackOut>(action);
}

GXObject* GXEaseBackOut::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXEaseBackOut> copy(zone);
    return GXActionEase::copyWithZone(copy.zone());
}

void GXEaseBackOut::update(float t)
{
    // Moving t to -1..0 mirrors the in curve through (0.5, 0.5): a progress of 0.5 gives about
    // 1.088.
    t = t - 1;
    m_pInner->update(t * t * ((kOvershoot + 1) * t + kOvershoot) + 1);
}

GXFiniteTimeAction* GXEaseBackOut::reverse()
{
    return reverseAs<GXEaseBackIn>();
}

// GXEaseBackInOut

GXEaseBackInOut* GXEaseBackInOut::create(GXActionInterval* action)
{
    return make<GXEaseBackInOut>(action);
}

GXObject* GXEaseBackInOut::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXEaseBackInOut> copy(zone);
    return GXActionEase::copyWithZone(copy.zone());
}

void GXEaseBackInOut::update(float t)
{
    t *= 2;
    if (t < 1) {
        m_pInner->update((t * t * ((kInOutOvershoot + 1) * t - kInOutOvershoot)) / 2);
    } else {
        // The second half runs from -1 to 0. Both branches reach 0.5 at the middle, so the halves
        // join without a jump.
        t -= 2;
        m_pInner->update((t * t * ((kInOutOvershoot + 1) * t + kInOutOvershoot)) / 2 + 1);
    }
}

GXFiniteTimeAction* GXEaseBackInOut::reverse()
{
    return reverseAs<GXEaseBackInOut>();
}

}  // namespace gx
