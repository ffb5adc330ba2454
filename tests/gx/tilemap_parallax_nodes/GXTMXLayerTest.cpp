// TMX layers: tile positions in every orientation, flips, vertex Z, tile
// queries and changes that keep the atlas in tile order, refused
// coordinates, and flipped tiles drawn for real.
#include "gx/cocoa/GXArray.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "gx/textures/GXTextureAtlas.h"
#include "gx/tilemap_parallax_nodes/GXTMXLayer.h"
#include "gx/tilemap_parallax_nodes/GXTMXTiledMap.h"
#include "tests/gx/tilemap_parallax_nodes/TileMapTest.h"

#include <cmath>
#include <vector>

namespace {

using namespace gx;
using gxtest::RGBA;

// Loads maps from the fixtures and inspects the layer's atlas directly. The target is 256 by 64
// pixels: eight 32-pixel tiles side by side, with an empty strip above them.
class TMXLayerTest : public tilemaptest::TileMapTest {
protected:
    TMXLayerTest() : TileMapTest(256, 64) {}

    // Gives null when the map fails to load, so callers assert before using the result. Each call
    // creates the map anew; a test that changes a layer has to keep the pointer instead of asking
    // again.
    GXTMXLayer* layerOf(const char* file, const char* name)
    {
        GXTMXTiledMap* map = GXTMXTiledMap::create(file);
        return map ? map->layerNamed(name) : nullptr;
    }

    // The x of each quad's bottom-left corner and its y, in atlas order.
    static std::vector<GXPoint> quadCorners(GXTMXLayer* layer)
    {
        std::vector<GXPoint> corners;
        GXTextureAtlas* atlas = layer->getTextureAtlas();
        for (unsigned int i = 0; i < atlas->getTotalQuads(); ++i) {
            const gxV3F_C4B_T2F_Quad& quad = atlas->getQuads()[i];
            // Taking the minimum of two opposite corners finds the lower left one even when the
            // quad's corners have been turned.
            corners.emplace_back(std::min(quad.bl.vertices.x, quad.tr.vertices.x),
                                 std::min(quad.bl.vertices.y, quad.tr.vertices.y));
        }
        return corners;
    }

    // Atlas order follows the tiles row by row from the top-left: rows
    // count down in y, columns up in x.
    static bool inTileOrder(const std::vector<GXPoint>& corners)
    {
        for (size_t i = 1; i < corners.size(); ++i) {
            const GXPoint& a = corners[i - 1];
            const GXPoint& b = corners[i];
            // The comparison is strict, so two quads at the same place also fail. From (0, 288) to
            // (32, 288) passes by x and on to (0, 256) by y, but going back from (32, 288) to (0,
            // 288) does not.
            if (!(b.y < a.y || (b.y == a.y && b.x > a.x)))
                return false;
        }
        return true;
    }
};

// Tile rows count down from the top while positions count up from the bottom. In the orthogonal
// map of ten rows, tile (0, 0) lies at y (10 − 0 − 1) × 32 = 288 and row 9 at y 0. Isometric tiles
// move by half tiles of 32 by 16: from (0, 0) to (2, 1), x grows by (2 − 1) × 32 and y falls by (2
// + 1) × 16. Hexagonal columns are 24 apart, with column 1 half a tile, 16, lower than column 2.
TEST_F(TMXLayerTest, TilePositionsFollowTheOrientation)
{
    struct Case {
        const char* file;
        GXPoint tile;
        GXPoint position;
    } const cases[] = {
        {"ortho.tmx", GXPoint(0, 0), GXPoint(0, 288)},
        {"ortho.tmx", GXPoint(3, 9), GXPoint(96, 0)},
        {"iso.tmx", GXPoint(0, 0), GXPoint(288, 288)},
        {"iso.tmx", GXPoint(2, 1), GXPoint(320, 240)},
        {"hex.tmx", GXPoint(1, 0), GXPoint(24, 80)},
        {"hex.tmx", GXPoint(2, 0), GXPoint(48, 96)},
        // An orientation the layer does not know is orthogonal.
        {"unknown_orientation.tmx", GXPoint(1, 0), GXPoint(32, 32)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.file << " " << c.tile.x << "," << c.tile.y);
        GXTMXLayer* layer = layerOf(c.file, "ground");
        ASSERT_NE(layer, nullptr);
        const GXPoint p = layer->positionAt(c.tile);
        EXPECT_FLOAT_EQ(p.x, c.position.x);
        EXPECT_FLOAT_EQ(p.y, c.position.y);
    }
    GXTMXLayer* ortho = layerOf("ortho.tmx", "ground");
    ASSERT_NE(ortho, nullptr);
    // Ten tiles of 32 pixels each way.
    EXPECT_EQ(ortho->getContentSize().width, 320);
    EXPECT_EQ(ortho->getContentSize().height, 320);
    // Layer offsets: isometric (1, 1) moves by (0, -32); orthogonal (1, 1) by (32, -32).
    EXPECT_EQ(layerOf("iso.tmx", "ground")->getPosition().y, -32);
    // The unknown orientation uses the orthogonal rule for the layer offset too, so x moves by a
    // whole tile.
    EXPECT_EQ(layerOf("unknown_orientation.tmx", "ground")->getPosition().x, 32);
}

TEST_F(TMXLayerTest, QuadsAreInTileOrderAndGIDsCanBeAsked)
{
    GXTMXLayer* layer = layerOf("ortho.tmx", "ground");
    ASSERT_NE(layer, nullptr);
    // 100 cells less the 10 on the diagonal, where GID 0 marks a cell as empty.
    EXPECT_EQ(layer->getTextureAtlas()->getTotalQuads(), 90u) << "the empty diagonal has no quads";
    EXPECT_TRUE(inTileOrder(quadCorners(layer)));
    EXPECT_EQ(layer->tileGIDAt(GXPoint(1, 0)), 2u);
    EXPECT_EQ(layer->tileGIDAt(GXPoint(0, 0)), 0u);
    EXPECT_EQ(layer->getMinGID(), 1u);
    EXPECT_EQ(layer->getMaxGID(), 10u);
    EXPECT_EQ(layer->getChildrenCount(), 0u) << "no sprite until one is asked for";
}

TEST_F(TMXLayerTest, CoordinatesOutsideTheLayerAreRefused)
{
    GXTMXLayer* layer = layerOf("ortho.tmx", "ground");
    ASSERT_NE(layer, nullptr);
    // The last valid index is 9, so 9.5 is outside although it is below the size of 10. NaN makes
    // ordered comparisons false, so a test for "too small or too large" alone would let it
    // through. 1e20 does not fit an int, and converting it before the range check would be
    // undefined behaviour.
    const GXPoint outside[] = {GXPoint(-1, 0), GXPoint(10, 0), GXPoint(0, 10), GXPoint(9.5f, 9.5f),
                               GXPoint(NAN, 1), GXPoint(1e20f, 1)};
    for (const GXPoint& p : outside) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        EXPECT_EQ(layer->tileGIDAt(p), 0u);
        EXPECT_EQ(layer->tileAt(p), nullptr);
        // Changes at refused coordinates must leave the atlas untouched; the count of 90 after the
        // loop checks both calls.
        layer->setTileGID(3, p);
        layer->removeTileAt(p);
    }
    EXPECT_EQ(layer->getTextureAtlas()->getTotalQuads(), 90u);
    // Comes last because the tile queries stop answering from here on. The atlas keeps its 90
    // quads, and even the valid empty cell (0, 0) can no longer be filled.
    layer->releaseMap();
    EXPECT_EQ(layer->tileGIDAt(GXPoint(1, 0)), 0u) << "a released map answers nothing";
    EXPECT_EQ(layer->tileAt(GXPoint(1, 0)), nullptr);
    layer->setTileGID(5, GXPoint(0, 0));
    EXPECT_EQ(layer->getTextureAtlas()->getTotalQuads(), 90u);
}

// One layer is changed step by step, and the expected quad counts build on each other: 90, then
// 100 with the diagonal filled, 99 after clearing (2, 0) and 98 after removing (5, 4). Moving or
// dropping a step changes the later numbers.
TEST_F(TMXLayerTest, ChangingTilesKeepsTheAtlasInTileOrder)
{
    GXTMXLayer* layer = layerOf("ortho.tmx", "ground");
    ASSERT_NE(layer, nullptr);
    // Made before the fills on purpose. Five empty diagonal cells, (0, 0) to (4, 4), come before
    // this tile, so its quad starts at index 45 − 5 = 40.
    GXSprite* sprite = layer->tileAt(GXPoint(5, 5 - 1));
    ASSERT_NE(sprite, nullptr);

    // Fill the empty diagonal in a scattered order.
    for (int i : {7, 0, 9, 3, 5, 1, 8, 2, 6, 4})
        layer->setTileGID(11, GXPoint(static_cast<float>(i), static_cast<float>(i)));
    EXPECT_EQ(layer->getTextureAtlas()->getTotalQuads(), 100u);
    EXPECT_TRUE(inTileOrder(quadCorners(layer)));
    EXPECT_EQ(layer->tileGIDAt(GXPoint(4, 4)), 11u);

    // The sprite made earlier still drives its own tile's quad.
    sprite->setOpacity(10);
    layer->visit();
    // Asked only now, because the five quads inserted ahead of it have moved the sprite's quad
    // from 40 to 45. The x of 160 below is column 5 × 32.
    const unsigned int at = sprite->getAtlasIndex();
    EXPECT_EQ(layer->getTextureAtlas()->getQuads()[at].bl.colors.a, 10);
    EXPECT_EQ(layer->getTextureAtlas()->getQuads()[at].bl.vertices.x, 160);

    // Changing a tile in place, removing, and nothing for the same GID and flags.
    layer->setTileGID(12, GXPoint(2, 0));
    EXPECT_EQ(layer->tileGIDAt(GXPoint(2, 0)), 12u);
    layer->setTileGID(12, GXPoint(2, 0));
    EXPECT_EQ(layer->getTextureAtlas()->getTotalQuads(), 100u);
    // Setting GID 0 removes the tile, quad included.
    layer->setTileGID(0, GXPoint(2, 0));
    EXPECT_EQ(layer->tileGIDAt(GXPoint(2, 0)), 0u);
    EXPECT_EQ(layer->getTextureAtlas()->getTotalQuads(), 99u);
    EXPECT_TRUE(inTileOrder(quadCorners(layer)));
    // Removing a tile that is already empty changes nothing, so the count stays at 99.
    layer->removeTileAt(GXPoint(2, 0));
    EXPECT_EQ(layer->getTextureAtlas()->getTotalQuads(), 99u);

    // A tile with a sprite: its removal takes the sprite and its quad.
    layer->removeTileAt(GXPoint(5, 4));
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    EXPECT_EQ(layer->getTextureAtlas()->getTotalQuads(), 98u);
    EXPECT_EQ(layer->tileAt(GXPoint(5, 4)), nullptr);
    EXPECT_EQ(layer->getChildrenCount(), 0u) << "an empty tile makes no sprite";
    EXPECT_TRUE(inTileOrder(quadCorners(layer)));
}

TEST_F(TMXLayerTest, TileSpritesLeaveOnlyThroughTheLayer)
{
    GXTMXLayer* layer = layerOf("ortho.tmx", "ground");
    ASSERT_NE(layer, nullptr);
    GXSprite* sprite = layer->tileAt(GXPoint(1, 0));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(layer->tileAt(GXPoint(1, 0)), sprite) << "the same sprite again";
    // The tag is the cell's index in the layer, x + y × width, here 1 + 0 × 10.
    EXPECT_EQ(sprite->getTag(), 1);
    EXPECT_EQ(sprite->getPosition().x, 32);
    EXPECT_EQ(sprite->getPosition().y, 288);

    layer->addChild(GXSprite::create());
    EXPECT_EQ(layer->getChildrenCount(), 1u) << "children come only from tileAt";
    layer->removeChild(nullptr, true);
    // Neither null nor a sprite that is not the layer's child may disturb the tile sprite.
    layer->removeChild(GXSprite::create(), true);
    EXPECT_EQ(layer->getChildrenCount(), 1u);

    // Removing a tile's sprite removes the tile itself: its GID becomes 0 and its quad goes,
    // leaving 90 − 1 = 89.
    layer->removeChild(sprite, true);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    EXPECT_EQ(layer->tileGIDAt(GXPoint(1, 0)), 0u);
    EXPECT_EQ(layer->getTextureAtlas()->getTotalQuads(), 89u);
    EXPECT_TRUE(inTileOrder(quadCorners(layer)));
}

// The same sprite goes through the cases without a reset, so each change of flags must also undo
// what the last one set: going from H to V has to clear flipX, and going from D to H with D has to
// turn 270 into 90. Reordering the cases changes which of these transitions are tested.
TEST_F(TMXLayerTest, FlipsTurnAndMirrorTheTileSprites)
{
    GXTMXLayer* layer = layerOf("flips.tmx", "flips");
    ASSERT_NE(layer, nullptr);
    GXSprite* sprite = layer->tileAt(GXPoint(0, 0));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getRotation(), 0);
    constexpr unsigned int H = kGXTMXTileHorizontalFlag;
    constexpr unsigned int V = kGXTMXTileVerticalFlag;
    constexpr unsigned int D = kGXTMXTileDiagonalFlag;
    struct Case {
        unsigned int flags;
        float rotation;
        bool flipX, flipY;
        bool centred;  // turned about the centre, anchor (0.5, 0.5)
    } const cases[] = {
        {H, 0, true, false, false},        {V, 0, false, true, false},        {H | V, 0, true, true, false},
        {D, 270, true, false, true},       {H | D, 90, false, false, true},   {V | D, 270, false, false, true},
        {H | V | D, 90, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.flags);
        layer->setTileGID(2, GXPoint(0, 0), static_cast<gxTMXTileFlags>(c.flags));
        EXPECT_EQ(layer->tileGIDAt(GXPoint(0, 0)), 2u);
        // The stored tile keeps the flip bits together with the GID, whereas tileGIDAt above
        // returns the GID without them.
        EXPECT_EQ(layer->getTiles()[0], 2u | c.flags);
        EXPECT_EQ(sprite->getRotation(), c.rotation);
        EXPECT_EQ(sprite->isFlipX(), c.flipX);
        EXPECT_EQ(sprite->isFlipY(), c.flipY);
        // Rotation must happen about the middle of the tile. With the anchor at (0.5, 0.5) the
        // position becomes 32 / 2 = 16, and the tile still covers 0 to 32.
        EXPECT_EQ(sprite->getAnchorPoint().x, c.centred ? 0.5f : 0.0f);
        // A square tile turned about its centre covers the same place.
        EXPECT_EQ(sprite->getPosition().x, c.centred ? 16.0f : 0.0f);
        EXPECT_EQ(sprite->getPosition().y, c.centred ? 16.0f : 0.0f);
    }
}

// The quadrant colours of the tile seen through TMX flips: the diagonal flag
// swaps x and y first, then the horizontal and vertical flags mirror.
RGBA quadrantOf(bool right, bool top, bool h, bool v, bool d)
{
    const RGBA colours[2][2] = {{{0, 0, 255, 255}, {255, 0, 0, 255}},     // left: bottom blue, top red
                                {{255, 255, 0, 255}, {0, 255, 0, 255}}};  // right: bottom yellow, top green
    // Works backwards from the drawn corner to the tile's own corner, so the mirrors are undone
    // before the swap. With h and d set, the drawn top right becomes left, the swap leaves it at
    // top left, and the colour is red: the tile appears turned 90 degrees clockwise.
    if (h)
        right = !right;
    if (v)
        top = !top;
    if (d) {
        // Swapping x and y of a corner counted from the top-left.
        const bool down = !top;
        // The old vertical side is saved in down first, because this line overwrites top before
        // right is derived from it. With d alone, the drawn bottom left takes the tile's top
        // right, green.
        top = !right;
        right = down;
    }
    return colours[right][top];
}

TEST_F(TMXLayerTest, FlippedTilesAreDrawnFlipped)
{
    GXTMXTiledMap* map = GXTMXTiledMap::create("flips.tmx");
    ASSERT_NE(map, nullptr);
    // Cleared first, so that the check above the tiles finds transparent pixels.
    clear();
    map->visit();
    const std::vector<RGBA> image = pixels();
    // Flags per column in the order horizontal, vertical, diagonal; this has to match the order of
    // the tiles in the map's row.
    const bool flags[8][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}};
    for (int column = 0; column < 8; ++column) {
        for (int right = 0; right < 2; ++right) {
            for (int top = 0; top < 2; ++top) {
                // Samples the middle of each 16-pixel quadrant, away from the edges where colours
                // meet. The right half of column 3 is read at 96 + 8 + 16 = 120.
                const int x = column * 32 + 8 + right * 16;
                const int y = 8 + top * 16;
                EXPECT_EQ(at(image, x, y), quadrantOf(right, top, flags[column][0], flags[column][1], flags[column][2]))
                    << "column " << column << (top ? " top" : " bottom") << (right ? " right" : " left");
            }
        }
    }
    EXPECT_EQ(at(image, 8, 40), (RGBA{0, 0, 0, 0})) << "above the one row of tiles";
}

// Automatic Z is the row minus the number of rows, so lower rows get higher values: row 0 gives 0
// − 10 = −10 and row 9 gives 9 − 10 = −1. A fixed value applies whatever the row, as quad 12
// shows.
TEST_F(TMXLayerTest, VertexZComesFromTheRowOrTheProperty)
{
    GXTMXTiledMap* map = GXTMXTiledMap::create("vertexz.tmx");
    ASSERT_NE(map, nullptr);
    GXTMXLayer* automatic = map->layerNamed("automatic");
    GXTMXLayer* fixed = map->layerNamed("fixed");
    ASSERT_NE(automatic, nullptr);
    ASSERT_NE(fixed, nullptr);
    EXPECT_TRUE(automatic->usesAutomaticVertexZ());
    EXPECT_FALSE(fixed->usesAutomaticVertexZ());
    EXPECT_EQ(fixed->getVertexZValue(), -7);
    const gxV3F_C4B_T2F_Quad* quads = automatic->getTextureAtlas()->getQuads();
    EXPECT_EQ(quads[0].bl.vertices.z, -10) << "row 0";
    EXPECT_EQ(quads[29].bl.vertices.z, -1) << "row 9";
    EXPECT_EQ(fixed->getTextureAtlas()->getQuads()[12].bl.vertices.z, -7);
    // A sprite made on demand has to carry the same Z as the quad it takes over.
    EXPECT_EQ(automatic->tileAt(GXPoint(0, 9))->getVertexZ(), -1);
}

}  // namespace
