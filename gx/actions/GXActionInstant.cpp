#include "gx/actions/GXActionInstant.h"

namespace gx {

GXActionInstant::GXActionInstant() {}

GXObject* GXActionInstant::copyWithZone(GXZone* zone)
{
    GXZone* newZone = nullptr;
    GXActionInstant* copy = nullptr;
    if (zone && zone->m_pCopyObject) {
        copy = static_cast<GXActionInstant*>(zone->m_pCopyObject);
    } else {
        copy = new GXActionInstant();
        zone = newZone = new GXZone(copy);
    }
    GXFiniteTimeAction::copyWithZone(zone);
    delete newZone;
    return copy;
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
    GXFiniteTimeAction* copy = static_cast<GXFiniteTimeAction*>(this->copy());
    copy->autorelease();
    return copy;
}

}  // namespace gx
