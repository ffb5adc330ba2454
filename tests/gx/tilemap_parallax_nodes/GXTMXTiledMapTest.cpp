// TMX tiled maps: which layers become children, which tileset each uses,
// lookups by name and GID, refusals, and the sample bundle's tower map.
#include "gx/cocoa/GXArray.h"
#include "gx/cocoa/GXDictionary.h"
#include "gx/cocoa/GXString.h"
#include "gx/platform/linux/GXFileUtilsIOS.h"
#include "gx/tilemap_parallax_nodes/GXTMXLayer.h"
#include "gx/tilemap_parallax_nodes/GXTMXObjectGroup.h"
#include "gx/tilemap_parallax_nodes/GXTMXTiledMap.h"
#include "gx/tilemap_parallax_nodes/GXTMXTilesetInfo.h"
#include "tests/gx/tilemap_parallax_nodes/TileMapTest.h"

#include <string>

namespace {

using namespace gx;

class TMXTiledMapTest : public tilemaptest::TileMapTest {};

// The five layers of the map cover one reason each for making or skipping a child.
TEST_F(TMXTiledMapTest, VisibleLayersWithTilesBecomeChildrenInOrder)
{
    GXTMXTiledMap* map = GXTMXTiledMap::create("layers.tmx");
    ASSERT_NE(map, nullptr);
    // ground, hidden (invisible), empty (no tiles), top, lost (no tileset image).
    ASSERT_EQ(map->getChildrenCount(), 2u);
    GXTMXLayer* ground = map->layerNamed("ground");
    GXTMXLayer* top = map->layerNamed("top");
    ASSERT_NE(ground, nullptr);
    ASSERT_NE(top, nullptr);
    // Z-order and tag count the children made so far, not the layers in the file: top is the
    // fourth layer, yet it gets 1 because hidden and empty before it made no child.
    EXPECT_EQ(ground->getZOrder(), 0);
    EXPECT_EQ(ground->getTag(), 0);
    EXPECT_EQ(top->getZOrder(), 1);
    EXPECT_EQ(top->getTag(), 1);
    // A skipped layer cannot be found by name either. Ground checks that letter case counts, and
    // the empty name must match nothing.
    for (const char* absent : {"hidden", "empty", "lost", "Ground", ""})
        EXPECT_EQ(map->layerNamed(absent), nullptr) << absent;

    // The tileset follows from the GIDs a layer uses: 70 is not below the second tileset's first
    // GID of 65, so top takes that one, while ground's tiles all fall to the first.
    EXPECT_EQ(ground->getTileSet()->m_uFirstGid, 1u) << "every tile below 65";
    EXPECT_EQ(top->getTileSet()->m_uFirstGid, 65u) << "a tile of 70";
    EXPECT_EQ(ground->getTileSet()->m_tImageSize.width, 256) << "filled from the texture";
    // The size is in pixels: 20 tiles of 32 make 640.
    EXPECT_EQ(map->getContentSize().width, 640) << "the largest layer's";
    EXPECT_EQ(map->getContentSize().height, 480);
    EXPECT_EQ(map->getMapSize().width, 20);
    EXPECT_EQ(map->getTileSize().width, 32);
    EXPECT_EQ(map->getMapOrientation(), 0);
}

TEST_F(TMXTiledMapTest, LookupsByNameAndGID)
{
    GXTMXTiledMap* map = GXTMXTiledMap::create("objects.tmx");
    ASSERT_NE(map, nullptr);
    ASSERT_NE(map->objectGroupNamed("doors"), nullptr);
    EXPECT_EQ(map->objectGroupNamed("Doors"), nullptr) << "letter case counts";
    EXPECT_EQ(map->objectGroupNamed("nowhere"), nullptr);
    ASSERT_NE(map->propertyNamed("title"), nullptr);
    EXPECT_STREQ(map->propertyNamed("title")->getCString(), "the tower");
    EXPECT_EQ(map->propertyNamed("missing"), nullptr);
    EXPECT_EQ(map->getObjectGroups()->count(), 3u);
    EXPECT_STREQ(map->layerNamed("ground")->propertyNamed("floor")->getCString(), "stone");

    GXTMXTiledMap* external = GXTMXTiledMap::create("maps/external.tmx");
    ASSERT_NE(external, nullptr);
    // Tile 13 has properties and its neighbour 12 has none, so a lookup off by one would fail one
    // of the two checks. A GID without properties gives null, not an empty dictionary.
    ASSERT_NE(external->propertiesForGID(13), nullptr);
    EXPECT_EQ(external->propertiesForGID(12), nullptr);
}

TEST_F(TMXTiledMapTest, MapsThatCannotBeBuiltGiveNull)
{
    // Creation is all or nothing: a map that is missing, or whose content is refused, gives null
    // and not a partly built node.
    for (const char* file : {"absent.tmx", "broken/negative.tmx", "too_many_tiles.tmx"})
        EXPECT_EQ(GXTMXTiledMap::create(file), nullptr) << file;
    EXPECT_EQ(GXTMXTiledMap::createWithXML("", ""), nullptr);
}

TEST_F(TMXTiledMapTest, AMapReadFromTextFindsItsImagesInTheResourceFolder)
{
    // Text has no path of its own to find images by, so the fixture folder is passed along as the
    // place to look.
    GXTMXTiledMap* map = GXTMXTiledMap::createWithXML(fixtureText("enc_zlib.tmx").c_str(), bundle().c_str());
    ASSERT_NE(map, nullptr);
    ASSERT_NE(map->layerNamed("tiles"), nullptr);
    EXPECT_EQ(map->layerNamed("tiles")->tileGIDAt(GXPoint(1, 0)), 2u);
}

// The sample bundle's tower map, as the tower screen reads it.
class TowerMapTest : public gxtest::NodeTest {
protected:
    // The slash is joined at compile time, so the macro must expand to a string literal.
    TowerMapTest() : NodeTest(VELMORA_BUNDLE_DIR "/") {}
};

TEST_F(TowerMapTest, TheTowerMapPlacesItsLevelMarkers)
{
    GXTMXTiledMap* map = GXTMXTiledMap::create("ccbResources/map.tmx");
    ASSERT_NE(map, nullptr);
    EXPECT_GT(map->getChildrenCount(), 0u);
    GXTMXObjectGroup* markers = map->objectGroupNamed("o_layer_1");
    ASSERT_NE(markers, nullptr);
    // Without this check an empty group would pass, since the loop below would test nothing.
    ASSERT_GT(markers->getObjects()->count(), 0u);
    const GXSize size = map->getContentSize();
    for (unsigned int i = 0; i < markers->getObjects()->count(); ++i) {
        GXDictionary* marker = static_cast<GXDictionary*>(markers->getObjects()->objectAtIndex(i));
        const int x = marker->valueForKey("x")->intValue();
        const int y = marker->valueForKey("y")->intValue();
        const int width = marker->valueForKey("width")->intValue();
        const int height = marker->valueForKey("height")->intValue();
        EXPECT_GT(width, 0) << i;
        EXPECT_GT(height, 0) << i;
        EXPECT_GE(x, 0) << i;
        EXPECT_GE(y, 0) << i;
        // A marker may touch the far edges of the map but not cross them, hence the inclusive
        // comparison.
        EXPECT_LE(x + width, size.width) << i;
        EXPECT_LE(y + height, size.height) << i;
    }
}

}  // namespace
