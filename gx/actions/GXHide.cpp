/*
 * Makes a node invisible in a single update, whatever progress is passed in; the reverse is a new
 * GXShow that knows nothing of the node's earlier visibility.
 */
#include "gx/actions/GXHide.h"

#include "gx/actions/GXCopyTarget.h"
#include "gx/actions/GXShow.h"
#include "gx/base_nodes/GXNode.h"

namespace gx {

GXHide* GXHide::create()
{
    GXHide* action = new GXHide();
    action->autorelease();
    return action;
}

GXObject* GXHide::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXHide> copy(zone);
    GXActionInstant::copyWithZone(copy.zone());
    return copy.get();
}

void GXHide::update(float)
{
    m_pTarget->setVisible(false);
}

GXFiniteTimeAction* GXHide::reverse()
{
    return GXShow::create();
}

}  // namespace gx
