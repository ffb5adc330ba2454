/*
 * An interval action whose update leaves the target untouched, so only its duration has an effect;
 * copies take that duration through the base class copy.
 */
#include "gx/actions/GXDelayTime.h"

#include "gx/actions/GXCopyTarget.h"

namespace gx {

GXDelayTime* GXDelayTime::create(float d)
{
    GXDelayTime* action = new GXDelayTime();
    action->initWithDuration(d);
    action->autorelease();
    return action;
}

GXObject* GXDelayTime::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXDelayTime> copy(zone);
    GXActionInterval::copyWithZone(copy.zone());
    return copy.get();
}

void GXDelayTime::update(float) {}

GXFiniteTimeAction* GXDelayTime::reverse()
{
    return GXDelayTime::create(m_fDuration);
}

}  // namespace gx
