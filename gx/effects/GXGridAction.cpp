/*
 * Connects interval actions to the grid of the node they run on. startWithTarget() either leaves
 * the node's present grid in place for the action to continue or installs one made by the
 * subclass's getGrid(). Later vertex and tile access goes through targetMesh() or targetTiles(),
 * which look the grid up anew on each call. A grid that is missing, of the other kind or too small
 * therefore gives zeros and ignored writes.
 */
#include "gx/effects/GXGridAction.h"

#include "gx/actions/GXCopyTarget.h"
#include "gx/actions/GXReverseTime.h"
#include "gx/base_nodes/GXNode.h"
#include "gx/effects/GXGrid3D.h"

namespace gx {

namespace {

// Whether a grid of the given kind covers every position of gridSize.
template <typename Grid>
Grid* coveringGrid(GXNode* target, const GXSize& gridSize)
{
    if (!target)
        return nullptr;
    // The cast gives null for a missing grid too, so that case and a grid of the other kind share
    // one refusal.
    Grid* grid = dynamic_cast<Grid*>(target->getGrid());
    // A larger grid passes: a 10 × 10 action on a 12 × 12 mesh reaches positions 0 to 10 and
    // leaves the rest alone.
    if (!grid || grid->getGridSize().width < gridSize.width || grid->getGridSize().height < gridSize.height)
        return nullptr;
    return grid;
}

}  // namespace

GXGridAction* GXGridAction::create(float duration, const GXSize& gridSize)
{
    GXGridAction* action = new GXGridAction();
    if (!action->initWithDuration(duration, gridSize)) {
        action->release();
        return nullptr;
    }
    action->autorelease();
    return action;
}

bool GXGridAction::initWithDuration(float duration, const GXSize& gridSize)
{
    // A grid needs at least one cell each way; the tile effects divide by
    // its height.
    if (gridSize.width < 1 || gridSize.height < 1 || !GXActionInterval::initWithDuration(duration))
        return false;
    m_sGridSize = gridSize;
    return true;
}

GXGridBase* GXGridAction::getGrid()
{
    return nullptr;
}

GXObject* GXGridAction::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXGridAction> copy(zone);
    GXActionInterval::copyWithZone(copy.zone());
    copy.get()->initWithDuration(m_fDuration, m_sGridSize);
    return copy.get();
}

void GXGridAction::startWithTarget(GXNode* target)
{
    GXActionInterval::startWithTarget(target);
    // The new grid is autoreleased, so the early return for a reused grid can drop it without a
    // release.
    GXGridBase* newGrid = getGrid();
    GXGridBase* targetGrid = target->getGrid();
    // A positive reuse count keeps the target's grid in every case. reuse() runs, and the count
    // falls, only when that grid is active and of exactly this action's size.
    if (targetGrid && targetGrid->getReuseGrid() > 0) {
        if (targetGrid->isActive() && targetGrid->getGridSize().width == m_sGridSize.width &&
            targetGrid->getGridSize().height == m_sGridSize.height) {
            targetGrid->reuse();
        }
        return;
    }
    // Without a grid of its own (the bare class, or one that could not be
    // made) the action leaves the target as it is.
    if (!newGrid)
        return;
    // Switching the old grid off puts the director's projection back, and has to happen before
    // setGrid() replaces it.
    if (targetGrid && targetGrid->isActive())
        targetGrid->setActive(false);
    target->setGrid(newGrid);
    target->getGrid()->setActive(true);
}

GXFiniteTimeAction* GXGridAction::reverse()
{
    return GXReverseTime::create(this);
}

GXGridBase* GXGrid3DAction::getGrid()
{
    return GXGrid3D::create(m_sGridSize);
}

GXGrid3D* GXGrid3DAction::targetMesh() const
{
    return coveringGrid<GXGrid3D>(m_pTarget, m_sGridSize);
}

gxVertex3F GXGrid3DAction::vertex(const GXPoint& pos)
{
    GXGrid3D* grid = targetMesh();
    return grid ? grid->vertex(pos) : gxVertex3F{0, 0, 0};
}

gxVertex3F GXGrid3DAction::originalVertex(const GXPoint& pos)
{
    GXGrid3D* grid = targetMesh();
    return grid ? grid->originalVertex(pos) : gxVertex3F{0, 0, 0};
}

void GXGrid3DAction::setVertex(const GXPoint& pos, const gxVertex3F& vertex)
{
    if (GXGrid3D* grid = targetMesh())
        grid->setVertex(pos, vertex);
}

GXGridBase* GXTiledGrid3DAction::getGrid()
{
    return GXTiledGrid3D::create(m_sGridSize);
}

GXTiledGrid3D* GXTiledGrid3DAction::targetTiles() const
{
    return coveringGrid<GXTiledGrid3D>(m_pTarget, m_sGridSize);
}

gxQuad3 GXTiledGrid3DAction::tile(const GXPoint& pos)
{
    GXTiledGrid3D* grid = targetTiles();
    return grid ? grid->tile(pos) : gxQuad3{};
}

gxQuad3 GXTiledGrid3DAction::originalTile(const GXPoint& pos)
{
    GXTiledGrid3D* grid = targetTiles();
    return grid ? grid->originalTile(pos) : gxQuad3{};
}

void GXTiledGrid3DAction::setTile(const GXPoint& pos, const gxQuad3& coords)
{
    if (GXTiledGrid3D* grid = targetTiles())
        grid->setTile(pos, coords);
}

void GXTiledGrid3DAction::turnOnTile(const GXPoint& pos)
{
    // Without a usable tiled grid the read gives zeros and the write is dropped, so the call does
    // nothing.
    setTile(pos, originalTile(pos));
}

void GXTiledGrid3DAction::turnOffTile(const GXPoint& pos)
{
    // A value-initialised quad has all its corners at zero, so its triangles have no area.
    setTile(pos, gxQuad3{});
}

}  // namespace gx
