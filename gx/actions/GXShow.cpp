/*
 * Makes the target visible on update, whatever the progress passed in; the reverse is a GXHide,
 * and a copy carries no state beyond what the base class copies.
 */
#include "gx/actions/GXShow.h"

#include "gx/actions/GXCopyTarget.h"
#include "gx/actions/GXHide.h"
#include "gx/base_nodes/GXNode.h"

namespace gx {

GXShow* GXShow::create()
{
    GXShow* action = new GXShow();
    action->autorelease();
    return action;
}

GXObject* GXShow::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXShow> copy(zone);
    GXActionInstant::copyWithZone(copy.zone());
    return copy.get();
}

void GXShow::update(float)
{
    m_pTarget->setVisible(true);
}

GXFiniteTimeAction* GXShow::reverse()
{
    return GXHide::create();
}

}  // namespace gx
