/*
 * Flips the target's visible flag each time update runs and ignores the progress value, so two
 * updates in one run would leave the target as it was.
 */
#include "gx/actions/GXToggleVisibility.h"

#include "gx/actions/GXCopyTarget.h"
#include "gx/base_nodes/GXNode.h"

namespace gx {

GXToggleVisibility* GXToggleVisibility::create()
{
    GXToggleVisibility* action = new GXToggleVisibility();
    action->autorelease();
    return action;
}

GXObject* GXToggleVisibility::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXToggleVisibility> copy(zone);
    GXActionInstant::copyWithZone(copy.zone());
    return copy.get();
}

void GXToggleVisibility::update(float)
{
    m_pTarget->setVisible(!m_pTarget->isVisible());
}

}  // namespace gx
