/*
 * Sets a node's position outright in a single update, so what other moves did to the node is
 * replaced and not added to; a copy carries the same position.
 */
#include "gx/actions/GXPlace.h"

#include "gx/actions/GXCopyTarget.h"
#include "gx/base_nodes/GXNode.h"

namespace gx {

GXPlace* GXPlace::create(const GXPoint& position)
{
    GXPlace* action = new GXPlace();
    action->initWithPosition(position);
    action->autorelease();
    return action;
}

bool GXPlace::initWithPosition(const GXPoint& position)
{
    m_tPosition = position;
    return true;
}

GXObject* GXPlace::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXPlace> copy(zone);
    GXActionInstant::copyWithZone(copy.zone());
    copy.get()->initWithPosition(m_tPosition);
    return copy.get();
}

void GXPlace::update(float)
{
    m_pTarget->setPosition(m_tPosition);
}

}  // namespace gx
