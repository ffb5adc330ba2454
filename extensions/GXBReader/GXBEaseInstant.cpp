/*
 * Passes the inner action progress 1 for any time from 0 on, so the segment's end value is held
 * throughout.
 */
#include "extensions/GXBReader/GXBEaseInstant.h"

#include "gx/actions/GXCopyTarget.h"

namespace gx {
namespace extension {

GXBEaseInstant* GXBEaseInstant::create(GXActionInterval* action)
{
    return make<GXBEaseInstant>(action);
}

GXObject* GXBEaseInstant::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXBEaseInstant> copy(zone);
    return GXActionEase::copyWithZone(copy.zone());
}

void GXBEaseInstant::update(float t)
{
    // A t of exactly 0 already counts as started.
    m_pInner->update(t < 0 ? 0 : 1);
}

}  // namespace extension
}  // namespace gx
