/*
 * Runs progress through one piecewise parabola, bounceTime, before handing it to the inner action.
 * The out ease uses the curve directly, the in ease turns it round in both time and value, and
 * in-out plays each form at half height. The three derived copies go through
 * GXEaseBounce::copyWithZone.
 */
#include "gx/actions/GXEaseBounce.h"

#include "gx/actions/GXCopyTarget.h"

namespace gx {

GXEaseBounce* GXEaseBounce::create(GXActionInterval* action)
{
    return make<GXEaseBounce>(action);
}

GXObject* GXEaseBounce::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXEaseBounce> copy(zone);
    return GXActionEase::copyWithZone(copy.zone());
}

GXFiniteTimeAction* GXEaseBounce::reverse()
{
    return reverseAs<GXEaseBounce>();
}

float GXEaseBounce::bounceTime(float time)
{
    // The arc boundaries are compared in double precision.
    const double x = time;
    // 7.5625 is 2.75 squared, so the first arc climbs from 0 to exactly 1 at 1 / 2.75.
    if (x < 1 / 2.75)
        return 7.5625f * time * time;
    if (x < 2 / 2.75) {
        // Centred midway between 1 / 2.75 and 2 / 2.75. The lowest point is 0.75, and half an arc
        // away the square adds 0.25, so the arc meets its neighbours at 1.
        time -= 1.5f / 2.75f;
        return 7.5625f * time * time + 0.75f;
    }
    if (x < 2.5 / 2.75) {
        time -= 2.25f / 2.75f;
        return 7.5625f * time * time + 0.9375f;
    }
    // The last arc dips to 0.984375 and adds 0.125 squared, 0.015625, to finish on 1.
    time -= 2.625f / 2.75f;
    return 7.5625f * time * time + 0.984375f;
}

// GXEaseBounceIn

GXEaseBounceIn* GXEaseBounceIn::create(GXActionInterval* action)
{
    return make<GXEaseBounceIn>(action);
}

GXObject* GXEaseBounceIn::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXEaseBounceIn> copy(zone);
    return GXEaseBounce::copyWithZone(copy.zone());
}

void GXEaseBounceIn::update(float t)
{
    m_pInner->update(1 - bounceTime(1 - t));
}

GXFiniteTimeAction* GXEaseBounceIn::reverse()
{
    return reverseAs<GXEaseBounceOut>();
}

// GXEaseBounceOut

GXEaseBounceOut* GXEaseBounceOut::create(GXActionInterval* action)
{
    return make<GXEaseBounceOut>(action);
}

GXObject* GXEaseBounceOut::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXEaseBounceOut> copy(zone);
    return GXEaseBounce::copyWithZone(copy.zone());
}

void GXEaseBounceOut::update(float t)
{
    m_pInner->update(bounceTime(t));
}

GXFiniteTimeAction* GXEaseBounceOut::reverse()
{
    return reverseAs<GXEaseBounceIn>();
}

// GXEaseBounceInOut

GXEaseBounceInOut* GXEaseBounceInOut::create(GXActionInterval* action)
{
    return make<GXEaseBounceInOut>(action);
}

GXObject* GXEaseBounceInOut::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXEaseBounceInOut> copy(zone);
    return GXEaseBounce::copyWithZone(copy.zone());
}

void GXEaseBounceInOut::update(float t)
{
    // At t = 0.5 the second branch gives bounceTime(0) * 0.5 + 0.5 = 0.5, the value the first
    // branch approaches.
    if (t < 0.5f)
        m_pInner->update((1 - bounceTime(1 - t * 2)) * 0.5f);
    else
        m_pInner->update(bounceTime(t * 2 - 1) * 0.5f + 0.5f);
}

GXFiniteTimeAction* GXEaseBounceInOut::reverse()
{
    return reverseAs<GXEaseBounceInOut>();
}

}  // namespace gx
