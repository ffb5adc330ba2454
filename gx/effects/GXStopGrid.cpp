/*
 * Provides two instant actions that do their work in startWithTarget, on the grid the target has
 * at that moment: one deactivates it, the other raises its reuse count. When the target has no
 * grid or an inactive one, both leave it as it is.
 */
#include "gx/effects/GXStopGrid.h"

#include "gx/actions/GXCopyTarget.h"
#include "gx/base_nodes/GXNode.h"
#include "gx/effects/GXGridBase.h"

namespace gx {

GXStopGrid* GXStopGrid::create()
{
    GXStopGrid* action = new GXStopGrid();
    action->autorelease();
    return action;
}

GXObject* GXStopGrid::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXStopGrid> copy(zone);
    GXActionInstant::copyWithZone(copy.zone());
    return copy.get();
}

void GXStopGrid::startWithTarget(GXNode* target)
{
    GXAction::startWithTarget(target);
    GXGridBase* grid = target->getGrid();
    if (grid && grid->isActive())
        grid->setActive(false);
}

GXReuseGrid* GXReuseGrid::create(int times)
{
    GXReuseGrid* action = new GXReuseGrid();
    action->m_nTimes = times;
    action->autorelease();
    return action;
}

GXObject* GXReuseGrid::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXReuseGrid> copy(zone);
    GXActionInstant::copyWithZone(copy.zone());
    copy.get()->m_nTimes = m_nTimes;
    return copy.get();
}

void GXReuseGrid::startWithTarget(GXNode* target)
{
    GXAction::startWithTarget(target);
    GXGridBase* grid = target->getGrid();
    // Adds to the count instead of replacing it, so reuses still pending are kept: 1 left plus 2
    // times gives 3.
    if (grid && grid->isActive())
        grid->setReuseGrid(grid->getReuseGrid() + m_nTimes);
}

}  // namespace gx
