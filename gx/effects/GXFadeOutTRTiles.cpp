/*
 * Shrinks the tiles of a grid in a sweep. At each step update asks testFunc how whole a tile is
 * and then hides it, shrinks it through transformTile or shows it whole. The other classes reuse
 * that loop: they override testFunc to change the direction of the sweep, and the vertical fades
 * use a transformTile that leaves the width alone. Shrunk tiles are computed from the original
 * tile, so the result depends on the time and not on earlier steps.
 */
#include "gx/effects/GXFadeOutTRTiles.h"

#include "gx/actions/GXCopyTarget.h"
#include "gx/effects/GXEffectCreate.h"

#include <cmath>

namespace gx {

namespace {

// Shared by the four create functions; the result is null when the grid initialisation fails.
template <typename T>
T* createFade(float duration, const GXSize& gridSize)
{
    return gxCreateEffect<T>([&](T* e) { return e->GXGridAction::initWithDuration(duration, gridSize); });
}

}  // namespace

GXFadeOutTRTiles* GXFadeOutTRTiles::create(float duration, const GXSize& gridSize)
{
    return createFade<GXFadeOutTRTiles>(duration, gridSize);
}

float GXFadeOutTRTiles::testFunc(const GXSize& pos, float time)
{
    const float nx = m_sGridSize.width * time;
    const float ny = m_sGridSize.height * time;
    // At time 0 the divisor is 0, so the tile counts as whole.
    if (nx + ny == 0.0f)
        return 1.0f;
    // The front lies where column + row equals nx + ny. On a 10 x 10 grid at time 0.5 that sum is
    // 10: tile (5, 5) gives 1 and is whole, while tile (2, 3) gives 0.5 to the sixth power, about
    // 0.016. The high power keeps the band of half-shrunk tiles narrow.
    return std::pow((pos.width + pos.height) / (nx + ny), 6);
}

void GXFadeOutTRTiles::transformTile(const GXPoint& pos, float distance)
{
    GXGridBase* grid = targetTiles();
    if (!grid)
        return;
    gxQuad3 coords = originalTile(pos);
    const GXPoint step = grid->getStep();
    // Each side moves in by half of what is lost, so the tile shrinks about its centre. With a
    // step of 20 and distance 0.25 the inset is 10 * 0.75 = 7.5, leaving a width of 5.
    const float sx = step.x / 2 * (1.0f - distance);
    const float sy = step.y / 2 * (1.0f - distance);
    coords.bl.x += sx;
    coords.bl.y += sy;
    coords.br.x -= sx;
    coords.br.y += sy;
    coords.tl.x += sx;
    coords.tl.y -= sy;
    coords.tr.x -= sx;
    coords.tr.y -= sy;
    setTile(pos, coords);
}

GXObject* GXFadeOutTRTiles::copyWithZone(GXZone* zone)
{
    // The class adds no fields, so the base class copies all there is.
    GXCopyTarget<GXFadeOutTRTiles> copy(zone);
    GXGridAction::copyWithZone(copy.zone());
    return copy.get();
}

void GXFadeOutTRTiles::update(float t)
{
    if (!targetTiles())
        return;
    for (int i = 0; i < m_sGridSize.width; ++i) {
        for (int j = 0; j < m_sGridSize.height; ++j) {
            // The call is virtual, which is how the derived classes steer this loop. Results of 1
            // or more need no clamping, as they take the last branch.
            const float distance = testFunc(GXSize(i, j), t);
            if (distance == 0.0f)
                turnOffTile(GXPoint(i, j));
            else if (distance < 1.0f)
                transformTile(GXPoint(i, j), distance);
            else
                turnOnTile(GXPoint(i, j));
        }
    }
}

GXFadeOutBLTiles* GXFadeOutBLTiles::create(float duration, const GXSize& gridSize)
{
    return createFade<GXFadeOutBLTiles>(duration, gridSize);
}

// The ratio is the other way up, so the front starts at the far corner and moves back. On a 10 x
// 10 grid at time 0.5, tile (9, 9) gives 10 / 18 to the sixth power, about 0.03, while tile (5, 5)
// is still whole.
float GXFadeOutBLTiles::testFunc(const GXSize& pos, float time)
{
    const float nx = m_sGridSize.width * (1.0f - time);
    const float ny = m_sGridSize.height * (1.0f - time);
    // Tile (0, 0) would divide by zero.
    if (pos.width + pos.height == 0.0f)
        return 1.0f;
    return std::pow((nx + ny) / (pos.width + pos.height), 6);
}

GXObject* GXFadeOutBLTiles::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXFadeOutBLTiles> copy(zone);
    GXFadeOutTRTiles::copyWithZone(copy.zone());
    return copy.get();
}

GXFadeOutUpTiles* GXFadeOutUpTiles::create(float duration, const GXSize& gridSize)
{
    return createFade<GXFadeOutUpTiles>(duration, gridSize);
}

float GXFadeOutUpTiles::testFunc(const GXSize& pos, float time)
{
    const float ny = m_sGridSize.height * time;
    if (ny == 0.0f)
        return 1.0f;
    return std::pow(pos.height / ny, 6);
}

// Moves the bottom and top edges only. The x values stay, so tiles in a row keep touching and the
// row closes like a slat.
void GXFadeOutUpTiles::transformTile(const GXPoint& pos, float distance)
{
    GXGridBase* grid = targetTiles();
    if (!grid)
        return;
    gxQuad3 coords = originalTile(pos);
    const float sy = grid->getStep().y / 2 * (1.0f - distance);
    coords.bl.y += sy;
    coords.br.y += sy;
    coords.tl.y -= sy;
    coords.tr.y -= sy;
    setTile(pos, coords);
}

GXObject* GXFadeOutUpTiles::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXFadeOutUpTiles> copy(zone);
    GXFadeOutTRTiles::copyWithZone(copy.zone());
    return copy.get();
}

GXFadeOutDownTiles* GXFadeOutDownTiles::create(float duration, const GXSize& gridSize)
{
    return createFade<GXFadeOutDownTiles>(duration, gridSize);
}

// The row test with its ratio inverted: with 10 rows at time 0.5, row 8 gives 5 / 8 to the sixth
// power, about 0.06, and rows 1 to 5 are whole. Row 0 is caught before the division.
float GXFadeOutDownTiles::testFunc(const GXSize& pos, float time)
{
    const float ny = m_sGridSize.height * (1.0f - time);
    if (pos.height == 0.0f)
        return 1.0f;
    return std::pow(ny / pos.height, 6);
}

GXObject* GXFadeOutDownTiles::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXFadeOutDownTiles> copy(zone);
    GXFadeOutUpTiles::copyWithZone(copy.zone());
    return copy.get();
}

}  // namespace gx
