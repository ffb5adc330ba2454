/*
 * Sets a sprite's horizontal flip to a stored value and does not toggle it, so a second run
 * changes nothing more. Copies receive the flag through initWithFlipX.
 */
#include "gx/actions/GXFlipX.h"

#include "gx/actions/GXCopyTarget.h"
#include "gx/sprite_nodes/GXSprite.h"

namespace gx {

GXFlipX::GXFlipX() : m_bFlipX(false) {}

GXFlipX* GXFlipX::create(bool flipX)
{
    GXFlipX* action = new GXFlipX();
    action->initWithFlipX(flipX);
    action->autorelease();
    return action;
}

bool GXFlipX::initWithFlipX(bool flipX)
{
    m_bFlipX = flipX;
    return true;
}

GXObject* GXFlipX::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXFlipX> copy(zone);
    GXActionInstant::copyWithZone(copy.zone());
    copy.get()->initWithFlipX(m_bFlipX);
    return copy.get();
}

void GXFlipX::update(float)
{
    // A null target also makes the cast yield null, so nothing happens.
    if (GXSprite* sprite = dynamic_cast<GXSprite*>(m_pTarget)) {
        sprite->setFlipX(m_bFlipX);
    }
}

GXFiniteTimeAction* GXFlipX::reverse()
{
    return GXFlipX::create(!m_bFlipX);
}

}  // namespace gx
