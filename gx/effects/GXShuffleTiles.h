#ifndef GX_EFFECTS_GXSHUFFLETILES_H
#define GX_EFFECTS_GXSHUFFLETILES_H

#include "gx/effects/GXGridAction.h"

#include <vector>

namespace gx {

// One tile on its way to its shuffled cell: where it is and how far it goes,
// in cells.
struct Tile {
    GXPoint position;
    GXPoint startPosition;
    GXSize delta;
};

// A seed that leaves the process-wide generator where it stands.
constexpr unsigned int kGXNoReseed = static_cast<unsigned int>(-1);

// Every tile slides to a random cell; at the end the picture is a
// permutation of its tiles.
class GXShuffleTiles : public GXTiledGrid3DAction {
public:
    // Reseeds rand() with seed at every start unless the seed is kGXNoReseed.
    static GXShuffleTiles* create(float duration, const GXSize& gridSize, unsigned int seed);
    virtual bool initWithDuration(float duration, const GXSize& gridSize, unsigned int seed);
    using GXTiledGrid3DAction::initWithDuration;

    // Shuffles array in place from the process-wide rand().
    static void shuffle(unsigned int* array, unsigned int length);
    // How far the tile at pos moves, in whole cells.
    GXSize getDelta(const GXSize& pos) const;
    // Draws tile pos moved by the tile's position.
    void placeTile(const GXPoint& pos, Tile* tile);

    GXObject* copyWithZone(GXZone* zone) override;
    void startWithTarget(GXNode* target) override;
    void update(float t) override;

private:
    unsigned int m_nSeed = kGXNoReseed;
    unsigned int m_nTilesCount = 0;
    std::vector<unsigned int> m_tilesOrder;
    std::vector<Tile> m_tiles;
};

// Hides the tiles one by one in a random order.
class GXTurnOffTiles : public GXTiledGrid3DAction {
public:
    // With seed 0: the same order at every start.
    static GXTurnOffTiles* create(float duration, const GXSize& gridSize);
    static GXTurnOffTiles* create(float duration, const GXSize& gridSize, unsigned int seed);
    virtual bool initWithDuration(float duration, const GXSize& gridSize, unsigned int seed);
    using GXTiledGrid3DAction::initWithDuration;

    static void shuffle(unsigned int* array, unsigned int length) { GXShuffleTiles::shuffle(array, length); }

    GXObject* copyWithZone(GXZone* zone) override;
    void startWithTarget(GXNode* target) override;
    void update(float t) override;

private:
    unsigned int m_nSeed = 0;
    unsigned int m_nTilesCount = 0;
    std::vector<unsigned int> m_tilesOrder;
};

}  // namespace gx

#endif
