// The tile effects, updated by hand at chosen times over small grids of the
// 64 × 64 window: shuffles and turn-offs with their seeds, the fade-out
// sweeps and their guards, waves, jumps, splits and shakes.
#include "gx/effects/GXFadeOutTRTiles.h"
#include "gx/effects/GXShakyTiles3D.h"
#include "gx/effects/GXShuffleTiles.h"
#include "gx/effects/GXSplitRows.h"
#include "gx/effects/GXWavesTiles3D.h"
#include "tests/gx/effects/EffectTest.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <set>
#include <utility>
#include <vector>

namespace {

using namespace gx;

// A test starts an effect with runAt, then walks the tiles and compares each with its original
// place. The helpers read whatever grid the node has at that moment, so they are called again
// after every update.
class TiledGridEffectsTest : public gxtest::EffectTest {
protected:
    // Passes f the column, the row, the original quad and the current quad, in that order, column
    // by column. The trace makes a failure inside f name its tile.
    template <typename F>
    void eachTile(int w, int h, F f)
    {
        for (int i = 0; i < w; ++i)
            for (int j = 0; j < h; ++j) {
                SCOPED_TRACE(testing::Message() << "tile " << i << ", " << j);
                f(i, j, tiles()->originalTile(GXPoint(i, j)), tiles()->tile(GXPoint(i, j)));
            }
    }
    // The tiles of a w × h grid that are collapsed now.
    std::set<std::pair<int, int>> hidden(int w, int h)
    {
        // A set of positions, not just a count, so that two runs can be compared tile by tile.
        std::set<std::pair<int, int>> off;
        eachTile(w, h, [&](int i, int j, gxQuad3, gxQuad3 q) {
            if (collapsed(q))
                off.insert({i, j});
        });
        return off;
    }
};

TEST_F(TiledGridEffectsTest, TurningOffTilesHidesTheFirstTilesOfTheShuffledOrder)
{
    // Twelve tiles, so progress 0.5 hides 12 · 0.5 = 6 of them.
    GXTurnOffTiles* first = GXTurnOffTiles::create(1, GXSize(4, 3));
    runAt(first, 0.5f);
    const auto half = hidden(4, 3);
    EXPECT_EQ(half.size(), 6u);
    first->update(1);
    EXPECT_EQ(hidden(4, 3).size(), 12u);
    // Time may run backwards: tiles hidden by the earlier updates have to come back whole.
    first->update(0);
    EXPECT_TRUE(hidden(4, 3).empty());
    eachTile(4, 3, [](int, int, gxQuad3 o, gxQuad3 q) { EXPECT_TRUE(sameQuad(o, q)); });

    // Seed 0 at every start: the same order again, whatever rand() did.
    std::srand(99);
    std::rand();
    // The old grid is dropped before the next effect starts, so that no tile altered by the last
    // run can pass for the new one's work.
    m_node->setGrid(nullptr);
    runAt(GXTurnOffTiles::create(1, GXSize(4, 3)), 0.5f);
    EXPECT_EQ(hidden(4, 3), half);
    m_node->setGrid(nullptr);
    runAt(GXTurnOffTiles::create(1, GXSize(4, 3), 12345), 0.5f);
    EXPECT_NE(hidden(4, 3), half) << "another seed, another order";
}

TEST_F(TiledGridEffectsTest, ShufflingEndsWithEveryTileExactlyInACell)
{
    GXShuffleTiles* shuffle = GXShuffleTiles::create(1, GXSize(4, 4), 7);
    runAt(shuffle, 1);
    // Multisets, because plain sets would merge two tiles that landed in the same cell. The
    // comparison can be exact: at time 1 the tiles move by whole cells of 64 / 4 = 16 points.
    std::multiset<std::pair<float, float>> cells, placed;
    bool anyMoved = false;
    eachTile(4, 4, [&](int, int, gxQuad3 o, gxQuad3 q) {
        cells.insert({o.bl.x, o.bl.y});
        placed.insert({q.bl.x, q.bl.y});
        EXPECT_EQ(q.tr.x - q.bl.x, 16);
        EXPECT_EQ(q.tr.y - q.bl.y, 16);
        // The unshuffled order would also pass as a permutation, so at least one tile has to have
        // changed its place.
        anyMoved = anyMoved || !sameQuad(o, q);
    });
    EXPECT_EQ(placed, cells) << "a permutation of the cells";
    EXPECT_TRUE(anyMoved);

    // Halfway each tile is half-way, in whole points.
    shuffle->update(0.5f);
    eachTile(4, 4, [&](int i, int j, gxQuad3 o, gxQuad3 q) {
        // The delta counts cells, not points: a tile three columns from its goal has moved 3 · 0.5
        // · 16 = 24 points by now.
        const GXSize delta = shuffle->getDelta(GXSize(i, j));
        EXPECT_EQ(q.bl.x - o.bl.x, static_cast<int>(delta.width * 0.5f * 16));
        EXPECT_EQ(q.bl.y - o.bl.y, static_cast<int>(delta.height * 0.5f * 16));
    });
}

TEST_F(TiledGridEffectsTest, EqualSeedsGiveEqualOrdersAndNoReseedContinuesTheSequence)
{
    std::vector<std::vector<float>> runs;
    for (int run = 0; run < 2; ++run) {
        // rand() is left in a different state before each run, so equal results can come only from
        // the effect's own seed.
        std::srand(static_cast<unsigned int>(run + 50));
        m_node->setGrid(nullptr);
        runAt(GXShuffleTiles::create(1, GXSize(3, 3), 21), 1);
        std::vector<float> xs;
        // Packs both coordinates into one number; x stays below 100 in a 64-point window, so
        // different places give different values.
        eachTile(3, 3, [&](int, int, gxQuad3, gxQuad3 q) { xs.push_back(q.bl.x + q.bl.y * 100); });
        runs.push_back(xs);
    }
    EXPECT_EQ(runs[0], runs[1]);

    // Seed -1: the shuffle draws 9 numbers from wherever rand() stands.
    std::srand(3);
    m_node->setGrid(nullptr);
    // Only started, never updated, so that the numbers drawn are those of the shuffle itself.
    GXShuffleTiles::create(1, GXSize(3, 3), kGXNoReseed)->startWithTarget(m_node);
    const int next = std::rand();
    std::srand(3);
    // Replays the same sequence past one number for each of the 3 · 3 tiles; the tenth must then
    // be the one the test drew after the start.
    for (int k = 0; k < 9; ++k)
        std::rand();
    EXPECT_EQ(std::rand(), next);

    unsigned int order[] = {0, 1, 2, 3, 4};
    std::srand(8);
    // Works in place on the caller's array; sorting the result shows that no entry was lost or
    // doubled.
    GXShuffleTiles::shuffle(order, 5);
    std::vector<unsigned int> sorted(order, order + 5);
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<unsigned int>{0, 1, 2, 3, 4}));
}

TEST_F(TiledGridEffectsTest, TheFadeOutSweepsAndTheirGuards)
{
    struct Case {
        const char* name;
        // A factory rather than an object, so that each case gets a fade of its own, made just
        // before it runs.
        std::function<GXFadeOutTRTiles*()> make;
        float t;
        // The expected state of a tile: 0 hidden, 1 whole, 2 shrunk.
        std::function<int(int i, int j)> state;
    };
    // TR compares i + j with 8 · t, Up compares j with 4 · t; tiles at or beyond the limit are
    // whole. BL and Down use 8 · (1 - t) and 4 · (1 - t), and tiles up to the limit are whole. At
    // 0.5 the limits are 4 and 2, so in BL the tile (3, 2), with sum 5, is shrunk. Where limit or
    // sum is 0 the ratio has no meaning, and the guards decide.
    const Case cases[] = {
        {"TR at 0: the guard shows all", [] { return GXFadeOutTRTiles::create(1, GXSize(4, 4)); }, 0,
         [](int, int) { return 1; }},
        {"TR just started: (0, 0) hidden", [] { return GXFadeOutTRTiles::create(1, GXSize(4, 4)); }, 0.01f,
         [](int i, int j) { return i + j == 0 ? 0 : (i + j >= 8 * 0.01f ? 1 : 2); }},
        {"TR at 0.5", [] { return GXFadeOutTRTiles::create(1, GXSize(4, 4)); }, 0.5f,
         [](int i, int j) { return i + j == 0 ? 0 : (i + j >= 4 ? 1 : 2); }},
        {"BL at 0.5: (0, 0) guarded whole", [] { return GXFadeOutBLTiles::create(1, GXSize(4, 4)); }, 0.5f,
         [](int i, int j) { return i + j == 0 ? 1 : (i + j <= 4 ? 1 : 2); }},
        {"BL at 1", [] { return GXFadeOutBLTiles::create(1, GXSize(4, 4)); }, 1,
         [](int i, int j) { return i + j == 0 ? 1 : 0; }},
        {"Up at 0: the guard shows all", [] { return GXFadeOutUpTiles::create(1, GXSize(4, 4)); }, 0,
         [](int, int) { return 1; }},
        {"Up at 0.5", [] { return GXFadeOutUpTiles::create(1, GXSize(4, 4)); }, 0.5f,
         [](int, int j) { return j == 0 ? 0 : (j >= 2 ? 1 : 2); }},
        {"Down at 0.5: row 0 guarded whole", [] { return GXFadeOutDownTiles::create(1, GXSize(4, 4)); }, 0.5f,
         [](int, int j) { return j == 0 ? 1 : (j <= 2 ? 1 : 2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_node->setGrid(nullptr);
        // The base pointer serves all four sweeps, so testFunc below gives the answer of the sweep
        // actually made.
        GXFadeOutTRTiles* fade = c.make();
        runAt(fade, c.t);
        eachTile(4, 4, [&](int i, int j, gxQuad3 o, gxQuad3 q) {
            const float distance = fade->testFunc(GXSize(i, j), c.t);
            switch (c.state(i, j)) {
            case 0:
                EXPECT_TRUE(collapsed(q));
                break;
            case 1:
                EXPECT_TRUE(sameQuad(q, o));
                break;
            default:
                // Strictly between 0 and 1: at 0 the tile would be hidden, from 1 on it would be
                // whole.
                EXPECT_GT(distance, 0);
                EXPECT_LT(distance, 1);
                EXPECT_FALSE(collapsed(q));
                EXPECT_GT(q.bl.y, o.bl.y) << "shrunk towards its middle";
                EXPECT_LT(q.tr.y, o.tr.y);
            }
        });
    }
}

TEST_F(TiledGridEffectsTest, TheUpSweepShrinksTilesOnlyVertically)
{
    GXFadeOutUpTiles* up = GXFadeOutUpTiles::create(1, GXSize(2, 2));
    runAt(up, 0.6f);
    const gxQuad3 o = tiles()->originalTile(GXPoint(0, 1));
    const gxQuad3 q = tiles()->tile(GXPoint(0, 1));
    // Row 1 of 2 at 0.6 gives the ratio 1 / (2 · 0.6) = 1 / 1.2, whose sixth power is about 0.335.
    // Half the tile's height, 16, times 1 - 0.335 moves each edge in by about 10.64, so the tile
    // runs from about 42.64 to 53.36.
    const float sy = 32 / 2.0f * (1 - std::pow(1 / 1.2f, 6.0f));
    EXPECT_EQ(q.bl.x, o.bl.x);
    EXPECT_EQ(q.tr.x, o.tr.x);
    EXPECT_FLOAT_EQ(q.bl.y, o.bl.y + sy);
    EXPECT_FLOAT_EQ(q.tl.y, o.tl.y - sy);

    GXFadeOutTRTiles* tr = GXFadeOutTRTiles::create(1, GXSize(2, 2));
    m_node->setGrid(nullptr);
    runAt(tr, 0.6f);
    // The diagonal sweep counts columns and rows together, so its limit is 4 · 0.6 = 2.4 and the
    // tile is nearly gone: d is about 0.005. Unlike the upward sweep it draws in the left and
    // right edges too.
    const float d = std::pow(1 / 2.4f, 6.0f);
    const gxQuad3 s = tiles()->tile(GXPoint(1, 0));
    EXPECT_FLOAT_EQ(s.bl.x, 32 + 16 * (1 - d));
    EXPECT_FLOAT_EQ(s.br.x, 64 - 16 * (1 - d));
}

TEST_F(TiledGridEffectsTest, TileWavesSetTheDepthOfWholeTiles)
{
    runAt(GXWavesTiles3D::create(1, GXSize(2, 2), 2, 6), 0.4f);
    eachTile(2, 2, [](int, int, gxQuad3 o, gxQuad3 q) {
        // Two waves over the whole run, 6 points high, with a phase that depends on the tile's
        // original bottom left corner. Tile (1, 0) has the phase 32 · 0.01 = 0.32 and comes to a
        // depth of about -4.83.
        const float z = std::sin(0.4f * kGXEffectPi * 2 * 2 + (o.bl.x + o.bl.y) * 0.01f) * 6;
        // All four corners share that depth, so the tile stays flat and only moves nearer or
        // farther.
        for (const gxVertex3F& v : {q.bl, q.br, q.tl, q.tr})
            EXPECT_FLOAT_EQ(v.z, z);
        EXPECT_EQ(q.tr.x, o.tr.x);
    });
}

TEST_F(TiledGridEffectsTest, JumpingTilesAtTheStartFormAnOppositePhaseCheckerboard)
{
    GXJumpTiles3D* jump = GXJumpTiles3D::create(1, GXSize(3, 2), 2, 10);
    runAt(jump, 0);
    // Odd tiles run half a turn behind. The sine of a rounded pi is not quite 0, and
    // EXPECT_FLOAT_EQ is very strict near zero, so the expected value is computed instead of
    // written as 0.
    const float z2 = std::sin(kGXEffectPi) * 10;
    eachTile(3, 2, [&](int i, int j, gxQuad3, gxQuad3 q) {
        EXPECT_FLOAT_EQ(q.bl.z, (i + j) % 2 == 0 ? 0.0f : z2);
        EXPECT_FLOAT_EQ(q.tr.z, q.bl.z);
    });
    // Two jumps make the angle 0.125 · 2 · 2 · pi = pi / 2, the peak: even tiles stand at 10 and
    // odd ones at -10.
    jump->update(0.125f);
    eachTile(3, 2, [&](int i, int j, gxQuad3, gxQuad3 q) {
        EXPECT_NEAR(q.bl.z, (i + j) % 2 == 0 ? 10.0f : -10.0f, 1e-4f);
    });
}

TEST_F(TiledGridEffectsTest, SplitRowsAndColumnsLeaveTheWindowInAlternateDirections)
{
    GXSplitRows* rows = GXSplitRows::create(1, 3);
    EXPECT_TRUE(rows->getGridSize().equals(GXSize(1, 3)));
    runAt(rows, 1);
    const float w = m_director->getWinSizeInPixels().width;
    eachTile(1, 3, [&](int, int j, gxQuad3 o, gxQuad3 q) {
        // At time 1 the shift is the full width: rows 0 and 2 have gone left by 64 and row 1 right
        // by 64, out of sight.
        const float dx = j % 2 == 0 ? -w : w;
        EXPECT_FLOAT_EQ(q.bl.x, o.bl.x + dx);
        EXPECT_FLOAT_EQ(q.tr.x, o.tr.x + dx);
        EXPECT_EQ(q.bl.y, o.bl.y);
    });

    m_node->setGrid(nullptr);
    GXSplitCols* cols = GXSplitCols::create(1, 2);
    EXPECT_TRUE(cols->getGridSize().equals(GXSize(2, 1)));
    runAt(cols, 0.5f);
    const float h = m_director->getWinSizeInPixels().height;
    eachTile(2, 1, [&](int i, int, gxQuad3 o, gxQuad3 q) {
        // Halfway through, the shift is half the window's height: column 0 is 32 points down,
        // column 1 is 32 points up.
        EXPECT_FLOAT_EQ(q.tl.y, o.tl.y + (i % 2 == 0 ? -h : h) / 2);
        EXPECT_EQ(q.tl.x, o.tl.x);
    });
}

TEST_F(TiledGridEffectsTest, ShakyTilesTearEveryFrameShatteredTilesOnce)
{
    // A fixed seed makes the random offsets repeatable, so the checks for a difference can't fail
    // by chance in one run and pass in the next.
    std::srand(4);
    GXShakyTiles3D* shaky = GXShakyTiles3D::create(1, GXSize(2, 2), 3, false);
    runAt(shaky, 0.1f);
    const gxQuad3 firstFrame = tiles()->tile(GXPoint(1, 1));
    // The shake draws new offsets at each update, measured from the original tiles, so they don't
    // add up over time.
    shaky->update(0.2f);
    EXPECT_FALSE(sameQuad(tiles()->tile(GXPoint(1, 1)), firstFrame));
    eachTile(2, 2, [](int, int, gxQuad3 o, gxQuad3 q) {
        for (float d : {q.bl.x - o.bl.x, q.br.y - o.br.y, q.tr.x - o.tr.x}) {
            // The range is lopsided: 3 allows offsets from -3 up to 2, and 3 itself is never
            // reached.
            EXPECT_GE(d, -3);
            EXPECT_LE(d, 2);
        }
        EXPECT_EQ(q.tl.z, o.tl.z) << "no depth without shake z";
    });

    m_node->setGrid(nullptr);
    GXShatteredTiles3D* shattered = GXShatteredTiles3D::create(1, GXSize(2, 2), 3, true);
    runAt(shattered, 0.1f);
    const gxQuad3 scattered = tiles()->tile(GXPoint(0, 1));
    EXPECT_FALSE(sameQuad(scattered, tiles()->originalTile(GXPoint(0, 1))));
    // Shattering happens at the first update only; later ones must leave the scattered tiles
    // exactly where they are.
    shattered->update(0.5f);
    shattered->update(0.9f);
    EXPECT_TRUE(sameQuad(tiles()->tile(GXPoint(0, 1)), scattered));
    // Copied after the original has shattered: the copy must not inherit that it is done, or its
    // own grid would stay whole. The copy belongs to the test, which releases it below.
    GXShatteredTiles3D* copy = static_cast<GXShatteredTiles3D*>(shattered->copy());
    m_node->setGrid(nullptr);
    runAt(copy, 0.1f);
    EXPECT_FALSE(sameQuad(tiles()->tile(GXPoint(0, 1)), tiles()->originalTile(GXPoint(0, 1)))) << "a copy shatters";
    copy->release();

    // A range of zero or less means no offset at all, with depth shaking asked for as well.
    for (int range : {0, -2}) {
        m_node->setGrid(nullptr);
        runAt(GXShakyTiles3D::create(1, GXSize(2, 2), range, true), 0.5f);
        eachTile(2, 2, [](int, int, gxQuad3 o, gxQuad3 q) { EXPECT_TRUE(sameQuad(q, o)); });
        m_node->setGrid(nullptr);
        runAt(GXShatteredTiles3D::create(1, GXSize(2, 2), range, true), 0.5f);
        eachTile(2, 2, [](int, int, gxQuad3 o, gxQuad3 q) { EXPECT_TRUE(sameQuad(q, o)); });
    }
}

}  // namespace
