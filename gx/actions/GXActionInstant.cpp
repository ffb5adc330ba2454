/*
 * Turns any step into a single update(1). Since isDone is true from the beginning,
 * GXActionManager, which asks only after stepping, stops and removes the action after one step.
 */
#include "gx/actions/GXActionInstant.h"

#include "gx/actions/GXCopyTarget.h"

namespace gx {

GXActionInstant::GXActionInstant() {}

GXObject* GXActionInstant::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXActionInstant> copy(zone);
    GXFiniteTimeAction::copyWithZone(copy.zone());
    return copy.get();
}

void GXActionInstant::update(float) {}

bool GXActionInstant::isDone()
{
    return true;
}

void GXActionInstant::step(float)
{
    update(1);
}

GXFiniteTimeAction* GXActionInstant::reverse()
{
    // The copy arrives with a reference owned here; autorelease gives it up so the caller need not
    // release it.
    GXFiniteTimeAction* copy = static_cast<GXFiniteTimeAction*>(this->copy());
    copy->autorelease();
    return copy;
}

}  // namespace gx
