/*
 * Scatters the corners of separate tiles by random offsets: one effect draws new offsets at each
 * update, the other applies them once and then leaves the tiles alone. Both read a tile's original
 * corners, pass them through shakeTile and write the tile back. Creating and copying both go
 * through initWithDuration, which stores the range and the z flag once the base has accepted the
 * duration and size.
 */
#include "gx/effects/GXShakyTiles3D.h"

#include "gx/actions/GXCopyTarget.h"
#include "gx/effects/GXEffectCreate.h"
#include "gx/effects/GXShaky3D.h"

namespace gx {

namespace {

// The corners in the order their offsets are drawn: all x, then all y,
// then all z.
void shakeTile(gxQuad3& coords, int range, bool shakeZ)
{
    gxVertex3F* corners[] = {&coords.bl, &coords.br, &coords.tl, &coords.tr};
    for (gxVertex3F* corner : corners)
        corner->x += gxRandomOffset(range);
    for (gxVertex3F* corner : corners)
        corner->y += gxRandomOffset(range);
    // Skipping z also skips its rand() calls, 8 per tile instead of 12, which shifts the sequence
    // for every later caller.
    if (shakeZ)
        for (gxVertex3F* corner : corners)
            corner->z += gxRandomOffset(range);
}

}  // namespace

GXShakyTiles3D* GXShakyTiles3D::create(float duration, const GXSize& gridSize, int range, bool shakeZ)
{
    return gxCreateEffect<GXShakyTiles3D>(
        [&](GXShakyTiles3D* e) { return e->initWithDuration(duration, gridSize, range, shakeZ); });
}

bool GXShakyTiles3D::initWithDuration(float duration, const GXSize& gridSize, int range, bool shakeZ)
{
    if (!GXGridAction::initWithDuration(duration, gridSize))
        return false;
    m_nRandrange = range;
    m_bShakeZ = shakeZ;
    return true;
}

GXObject* GXShakyTiles3D::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXShakyTiles3D> copy(zone);
    GXGridAction::copyWithZone(copy.zone());
    copy.get()->initWithDuration(m_fDuration, m_sGridSize, m_nRandrange, m_bShakeZ);
    return copy.get();
}

void GXShakyTiles3D::update(float)
{
    if (!targetTiles())
        return;
    for (int i = 0; i < m_sGridSize.width; ++i) {
        for (int j = 0; j < m_sGridSize.height; ++j) {
            // Starting from the original corners keeps each offset within range; starting from the
            // current ones would let the tiles wander further every frame.
            gxQuad3 coords = originalTile(GXPoint(i, j));
            shakeTile(coords, m_nRandrange, m_bShakeZ);
            setTile(GXPoint(i, j), coords);
        }
    }
}

GXShatteredTiles3D* GXShatteredTiles3D::create(float duration, const GXSize& gridSize, int range, bool shatterZ)
{
    return gxCreateEffect<GXShatteredTiles3D>(
        [&](GXShatteredTiles3D* e) { return e->initWithDuration(duration, gridSize, range, shatterZ); });
}

bool GXShatteredTiles3D::initWithDuration(float duration, const GXSize& gridSize, int range, bool shatterZ)
{
    if (!GXGridAction::initWithDuration(duration, gridSize))
        return false;
    m_nRandrange = range;
    // Clearing the flag here lets an action that is initialised again scatter once more.
    m_bOnce = false;
    m_bShatterZ = shatterZ;
    return true;
}

GXObject* GXShatteredTiles3D::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXShatteredTiles3D> copy(zone);
    GXGridAction::copyWithZone(copy.zone());
    copy.get()->initWithDuration(m_fDuration, m_sGridSize, m_nRandrange, m_bShatterZ);
    return copy.get();
}

void GXShatteredTiles3D::update(float)
{
    // An update that finds no tiles returns before the flag is set, so the one scatter is kept for
    // a later update.
    if (m_bOnce || !targetTiles())
        return;
    for (int i = 0; i < m_sGridSize.width; ++i) {
        for (int j = 0; j < m_sGridSize.height; ++j) {
            gxQuad3 coords = originalTile(GXPoint(i, j));
            shakeTile(coords, m_nRandrange, m_bShatterZ);
            setTile(GXPoint(i, j), coords);
        }
    }
    m_bOnce = true;
}

}  // namespace gx
