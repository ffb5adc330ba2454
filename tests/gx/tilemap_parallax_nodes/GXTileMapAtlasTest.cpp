// Tile-map atlases: a TGA map of tile numbers drawn as quads of one atlas.
#include "gx/support/image_support/TGAlib.h"
#include "gx/textures/GXTextureAtlas.h"
#include "gx/tilemap_parallax_nodes/GXTileMapAtlas.h"
#include "tests/gx/tilemap_parallax_nodes/TileMapTest.h"

#include <cmath>

namespace {

using namespace gx;
using gxtest::RGBA;

class TileMapAtlasTest : public tilemaptest::TileMapTest {};

bool sameColour(const gxColor3B& a, const gxColor3B& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

TEST_F(TileMapAtlasTest, EveryPixelWithRedPlacesATileColumnByColumn)
{
    // Pixels (0,0) 0, (1,0) 3, (0,1) 5, (1,1) 0; 16 × 16 tiles, four a row.
    GXTileMapAtlas* atlas = GXTileMapAtlas::create("atlas_tiles.png", "map2x2.tga", 16, 16);
    ASSERT_NE(atlas, nullptr);
    // Two of the four map pixels have red above 0, so there are two quads.
    EXPECT_EQ(atlas->getTextureAtlas()->getTotalQuads(), 2u);
    EXPECT_EQ(atlas->getContentSize().width, 32);
    EXPECT_EQ(atlas->getContentSize().height, 32);
    const gxV3F_C4B_T2F_Quad* quads = atlas->getTextureAtlas()->getQuads();
    // Column 0 first: (0,1) is quad 0, (1,0) quad 1.
    EXPECT_EQ(quads[0].bl.vertices.x, 0);
    EXPECT_EQ(quads[0].bl.vertices.y, 16);
    EXPECT_EQ(quads[1].bl.vertices.x, 16);
    EXPECT_EQ(quads[1].bl.vertices.y, 0);
    // Red 5 with four tiles a row: second row, second column.
    EXPECT_FLOAT_EQ(quads[0].tl.texCoords.u, 0.25f);
    // 5 / 4 = 1 picks the second row and 5 % 4 = 1 the second column, so u starts at 1 / 4. The
    // image has two rows, which puts the second from v 0.5 to 1.0.
    EXPECT_FLOAT_EQ(quads[0].tl.texCoords.v, 0.5f);
    EXPECT_FLOAT_EQ(quads[0].br.texCoords.u, 0.5f);
    EXPECT_FLOAT_EQ(quads[0].br.texCoords.v, 1.0f);

    EXPECT_TRUE(sameColour(atlas->tileAt(GXPoint(1, 0)), gxc3(3, 8, 9)));
    EXPECT_TRUE(sameColour(atlas->tileAt(GXPoint(0, 1)), gxc3(5, 6, 7)));
    EXPECT_TRUE(sameColour(atlas->tileAt(GXPoint(0, 0)), gxc3(0, 0, 0)));
}

TEST_F(TileMapAtlasTest, TilesChangeOnlyWhereTheMapHasThemAndInsideIt)
{
    GXTileMapAtlas* atlas = GXTileMapAtlas::create("atlas_tiles.png", "map2x2.tga", 16, 16);
    ASSERT_NE(atlas, nullptr);
    // Quads are made only for pixels that had red when the map was loaded, so there is none here
    // to change and the map pixel stays black.
    atlas->setTile(gxc3(2, 0, 0), GXPoint(0, 0));
    EXPECT_TRUE(sameColour(atlas->tileAt(GXPoint(0, 0)), gxc3(0, 0, 0))) << "no tile where the map had none";

    atlas->setTile(gxc3(1, 0, 0), GXPoint(1, 0));
    EXPECT_TRUE(sameColour(atlas->tileAt(GXPoint(1, 0)), gxc3(1, 0, 0)));
    // Map pixel (1,0) is quad 1. Red 1 selects the second column of the first row: u = 1 / 4, v =
    // 0.
    const gxV3F_C4B_T2F_Quad& changed = atlas->getTextureAtlas()->getQuads()[1];
    EXPECT_FLOAT_EQ(changed.tl.texCoords.u, 0.25f);
    EXPECT_FLOAT_EQ(changed.tl.texCoords.v, 0.0f);

    // 2 is the first index past the 2 × 2 map. -0.5 would become 0 if it were cut to an integer
    // before the range check, and NAN fails every ordered comparison, so a check that only looks
    // for values outside would let it through.
    const GXPoint outside[] = {GXPoint(2, 0), GXPoint(0, 2), GXPoint(-1, 0), GXPoint(0, -0.5f),
                               GXPoint(1e9f, 0), GXPoint(NAN, 0)};
    for (const GXPoint& p : outside) {
        EXPECT_TRUE(sameColour(atlas->tileAt(p), gxc3(0, 0, 0))) << p.x << "," << p.y;
        atlas->setTile(gxc3(4, 4, 4), p);
    }
    EXPECT_EQ(atlas->getTextureAtlas()->getTotalQuads(), 2u);

    // Releasing drops the map data that reads and writes need, so reads give black and writes are
    // ignored, while the atlas keeps its quads.
    atlas->releaseMap();
    EXPECT_EQ(atlas->getTGAInfo(), nullptr);
    EXPECT_TRUE(sameColour(atlas->tileAt(GXPoint(1, 0)), gxc3(0, 0, 0)));
    atlas->setTile(gxc3(2, 0, 0), GXPoint(1, 0));
    EXPECT_EQ(atlas->getTextureAtlas()->getTotalQuads(), 2u) << "the drawn quads stay";
}

TEST_F(TileMapAtlasTest, UnusableMapsAndTilesAreRefused)
{
    struct Case {
        const char* tiles;
        const char* map;
        int tileSize;
    } const cases[] = {
        {"atlas_tiles.png", "map32.tga", 16},    // not 24-bit
        {"atlas_tiles.png", "notmap.tga", 16},   // not a TGA image
        {"atlas_tiles.png", "absent.tga", 16},   // no file
        {"too_small.png", "map2x2.tga", 16},     // no whole tile in the image
        {"absent.png", "map2x2.tga", 16},        // no tile image
        {"atlas_tiles.png", "map2x2.tga", 0},    // tiles of no size
        {"atlas_tiles.png", "map2x2.tga", -16},
    };
    // Each row spoils one input and leaves the others usable, so a null result points at that
    // input.
    for (const Case& c : cases)
        EXPECT_EQ(GXTileMapAtlas::create(c.tiles, c.map, c.tileSize, c.tileSize), nullptr) << c.tiles << " " << c.map;
}

TEST_F(TileMapAtlasTest, TheAtlasDrawsItsTiles)
{
    GXTileMapAtlas* atlas = GXTileMapAtlas::create("atlas_tiles.png", "map2x2.tga", 16, 16);
    ASSERT_NE(atlas, nullptr);
    clear();
    atlas->visit();
    // The samples are tile centres: the tile at (1,0) covers x 16 to 32 and y 0 to 16, so its
    // centre is (24,8).
    const std::vector<RGBA> image = pixels();
    // Tile 3 (yellow) at map pixel (1,0), tile 5 (magenta) at (0,1).
    EXPECT_EQ(at(image, 24, 8), (RGBA{255, 255, 0, 255}));
    EXPECT_EQ(at(image, 8, 24), (RGBA{255, 0, 255, 255}));
    // Map pixels without red draw nothing, so the cleared background shows.
    EXPECT_EQ(at(image, 8, 8), (RGBA{0, 0, 0, 0}));
    EXPECT_EQ(at(image, 24, 24), (RGBA{0, 0, 0, 0}));
}

}  // namespace
