/*
 * Builds a random permutation of the tile indices at start and drives two effects from it: one
 * slides each tile to the cell its entry names, the other hides tiles in the order of the entries.
 * Tiles are numbered column by column, as x * height + y. startWithTarget has to run before
 * update, because it fills the lists that update walks.
 */
#include "gx/effects/GXShuffleTiles.h"

#include "gx/actions/GXCopyTarget.h"
#include "gx/base_nodes/GXNode.h"
#include "gx/effects/GXEffectCreate.h"

#include <cstdlib>  // Required for: rand(), srand()
#include <initializer_list>
#include <numeric>
#include <utility>

namespace gx {

namespace {

// 0, 1, ... count - 1 in a shuffled order, after reseeding unless told not to.
std::vector<unsigned int> shuffledOrder(unsigned int count, unsigned int seed)
{
    // The generator is shared by the whole process, so reseeding also restarts the sequence for
    // other users of rand(), such as the shaking effects.
    if (seed != kGXNoReseed)
        std::srand(seed);
    std::vector<unsigned int> order(count);
    std::iota(order.begin(), order.end(), 0u);
    GXShuffleTiles::shuffle(order.data(), count);
    return order;
}

}  // namespace

GXShuffleTiles* GXShuffleTiles::create(float duration, const GXSize& gridSize, unsigned int seed)
{
    return gxCreateEffect<GXShuffleTiles>(
        [&](GXShuffleTiles* e) { return e->initWithDuration(duration, gridSize, seed); });
}

bool GXShuffleTiles::initWithDuration(float duration, const GXSize& gridSize, unsigned int seed)
{
    if (!GXGridAction::initWithDuration(duration, gridSize))
        return false;
    m_nSeed = seed;
    return true;
}

void GXShuffleTiles::shuffle(unsigned int* array, unsigned int length)
{
    // A Fisher-Yates shuffle from the top: slot k swaps with a slot from 0 to k, possibly itself.
    // The test compares before it decrements, so k runs from length - 1 down to 0, and a length of
    // 0 does nothing instead of wrapping round.
    for (unsigned int k = length; k-- > 0;) {
        const unsigned int r = static_cast<unsigned int>(std::rand()) % (k + 1);
        std::swap(array[k], array[r]);
    }
}

GXSize GXShuffleTiles::getDelta(const GXSize& pos) const
{
    const unsigned int h = static_cast<unsigned int>(m_sGridSize.height);
    // In a grid 4 wide and 3 high, cell (2, 1) has index 2 * 3 + 1 = 7. If entry 7 of the order is
    // 5, the target cell is (5 / 3, 5 % 3) = (1, 2) and the delta is (-1, 1).
    const unsigned int index = static_cast<unsigned int>(pos.width * m_sGridSize.height + pos.height);
    // Before the start the order is empty, so the answer is no movement. The test also has to come
    // before the divisions by h.
    if (index >= m_tilesOrder.size())
        return GXSize(0, 0);
    const unsigned int target = m_tilesOrder[index];
    const float x = static_cast<float>(target / h);
    const float y = static_cast<float>(target % h);
    return GXSize(static_cast<int>(x - pos.width), static_cast<int>(y - pos.height));
}

void GXShuffleTiles::placeTile(const GXPoint& pos, Tile* tile)
{
    GXGridBase* grid = targetTiles();
    if (!grid)
        return;
    gxQuad3 coords = originalTile(pos);
    const GXPoint step = grid->getStep();
    // Turns the offset from cells into mesh units and cuts it to a whole number: 1.2 cells at a
    // step of 32 gives 38.4, so the tile moves by 38.
    const float dx = static_cast<int>(tile->position.x * step.x);
    const float dy = static_cast<int>(tile->position.y * step.y);
    for (gxVertex3F* corner : {&coords.bl, &coords.br, &coords.tl, &coords.tr}) {
        corner->x += dx;
        corner->y += dy;
    }
    setTile(pos, coords);
}

GXObject* GXShuffleTiles::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXShuffleTiles> copy(zone);
    GXGridAction::copyWithZone(copy.zone());
    // Only the seed is handed on, not the order; the copy shuffles for itself when it starts.
    copy.get()->initWithDuration(m_fDuration, m_sGridSize, m_nSeed);
    return copy.get();
}

void GXShuffleTiles::startWithTarget(GXNode* target)
{
    GXGridAction::startWithTarget(target);
    const unsigned int w = static_cast<unsigned int>(m_sGridSize.width);
    const unsigned int h = static_cast<unsigned int>(m_sGridSize.height);
    m_nTilesCount = w * h;
    // The order must be ready before the loop below, since getDelta looks up each tile's target in
    // it.
    m_tilesOrder = shuffledOrder(m_nTilesCount, m_nSeed);
    m_tiles.clear();
    m_tiles.reserve(m_nTilesCount);
    for (unsigned int i = 0; i < w; ++i) {
        for (unsigned int j = 0; j < h; ++j) {
            const GXPoint cell(static_cast<float>(i), static_cast<float>(j));
            // The position begins as the cell itself, but update replaces it with an offset from
            // the home cell before it calls placeTile.
            m_tiles.push_back(Tile{cell, cell, getDelta(GXSize(cell.x, cell.y))});
        }
    }
}

void GXShuffleTiles::update(float t)
{
    if (!targetTiles())
        return;
    // The iterator relies on the tiles having been pushed in this same order, columns outside and
    // rows inside. It also ends the walk when the list is short, as it is before the start.
    auto tile = m_tiles.begin();
    for (int i = 0; i < m_sGridSize.width; ++i) {
        for (int j = 0; j < m_sGridSize.height && tile != m_tiles.end(); ++j, ++tile) {
            tile->position = GXPoint(tile->delta.width * t, tile->delta.height * t);
            placeTile(GXPoint(i, j), &*tile);
        }
    }
}

GXTurnOffTiles* GXTurnOffTiles::create(float duration, const GXSize& gridSize)
{
    return create(duration, gridSize, 0);
}

GXTurnOffTiles* GXTurnOffTiles::create(float duration, const GXSize& gridSize, unsigned int seed)
{
    return gxCreateEffect<GXTurnOffTiles>(
        [&](GXTurnOffTiles* e) { return e->initWithDuration(duration, gridSize, seed); });
}

bool GXTurnOffTiles::initWithDuration(float duration, const GXSize& gridSize, unsigned int seed)
{
    if (!GXGridAction::initWithDuration(duration, gridSize))
        return false;
    m_nSeed = seed;
    return true;
}

GXObject* GXTurnOffTiles::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXTurnOffTiles> copy(zone);
    GXGridAction::copyWithZone(copy.zone());
    copy.get()->initWithDuration(m_fDuration, m_sGridSize, m_nSeed);
    return copy.get();
}

void GXTurnOffTiles::startWithTarget(GXNode* target)
{
    GXGridAction::startWithTarget(target);
    m_nTilesCount = static_cast<unsigned int>(m_sGridSize.width) * static_cast<unsigned int>(m_sGridSize.height);
    m_tilesOrder = shuffledOrder(m_nTilesCount, m_nSeed);
}

void GXTurnOffTiles::update(float t)
{
    if (!targetTiles())
        return;
    // With 12 tiles, t = 0.5 gives 6: the first six entries of the order are off and the other six
    // on. At t = 1 all are off.
    const unsigned int off = static_cast<unsigned int>(m_nTilesCount * t);
    const unsigned int h = static_cast<unsigned int>(m_sGridSize.height);
    // Every tile is set on each pass, not just the newly hidden ones, so a t that runs backwards
    // brings tiles back.
    for (unsigned int k = 0; k < m_tilesOrder.size(); ++k) {
        const unsigned int n = m_tilesOrder[k];
        // Undoes the column numbering: with a height of 3, index 7 becomes x = 2 (2.33 cut down)
        // and y = 7 % 3 = 1.
        const GXPoint pos(static_cast<int>(static_cast<float>(n) / m_sGridSize.height), static_cast<float>(n % h));
        if (k < off)
            turnOffTile(pos);
        else
            turnOnTile(pos);
    }
}

}  // namespace gx
