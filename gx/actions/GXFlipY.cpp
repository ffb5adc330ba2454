/*
 * Sets a sprite's vertical flip to a stored value and does not toggle it, so a second run changes
 * nothing more. Copies receive the flag through initWithFlipY.
 */
#include "gx/actions/GXFlipY.h"

#include "gx/actions/GXCopyTarget.h"
#include "gx/sprite_nodes/GXSprite.h"

namespace gx {

GXFlipY::GXFlipY() : m_bFlipY(false) {}

GXFlipY* GXFlipY::create(bool flipY)
{
    GXFlipY* action = new GXFlipY();
    action->initWithFlipY(flipY);
    action->autorelease();
    return action;
}

bool GXFlipY::initWithFlipY(bool flipY)
{
    m_bFlipY = flipY;
    return true;
}

GXObject* GXFlipY::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXFlipY> copy(zone);
    GXActionInstant::copyWithZone(copy.zone());
    copy.get()->initWithFlipY(m_bFlipY);
    return copy.get();
}

void GXFlipY::update(float)
{
    // A null target also makes the cast yield null, so nothing happens.
    if (GXSprite* sprite = dynamic_cast<GXSprite*>(m_pTarget)) {
        sprite->setFlipY(m_bFlipY);
    }
}

GXFiniteTimeAction* GXFlipY::reverse()
{
    return GXFlipY::create(!m_bFlipY);
}

}  // namespace gx
