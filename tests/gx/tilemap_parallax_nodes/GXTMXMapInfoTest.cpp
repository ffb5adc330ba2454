// Reading TMX maps: objects and their coordinates, layers, properties,
// tilesets and the tile rectangles, every encoding, and the refusals.
#include "gx/cocoa/GXArray.h"
#include "gx/cocoa/GXDictionary.h"
#include "gx/cocoa/GXString.h"
#include "gx/tilemap_parallax_nodes/GXTMXLayerInfo.h"
#include "gx/tilemap_parallax_nodes/GXTMXMapInfo.h"
#include "gx/tilemap_parallax_nodes/GXTMXObjectGroup.h"
#include "gx/tilemap_parallax_nodes/GXTMXTilesetInfo.h"
#include "tests/gx/tilemap_parallax_nodes/TileMapTest.h"

#include <string>
#include <vector>

namespace {

using namespace gx;

// Reads fixture maps into a GXTMXMapInfo and checks the parsed data without building a map node.
// The helpers dereference what they are given and cast without checking, so a test must first
// assert that the read succeeded.
class TMXMapInfoTest : public tilemaptest::TileMapTest {
protected:
    static GXTMXLayerInfo* layer(GXTMXMapInfo* info, unsigned int index)
    {
        return static_cast<GXTMXLayerInfo*>(info->getLayers()->objectAtIndex(index));
    }
    static GXTMXObjectGroup* group(GXTMXMapInfo* info, unsigned int index)
    {
        return static_cast<GXTMXObjectGroup*>(info->getObjectGroups()->objectAtIndex(index));
    }
    static GXDictionary* object(GXTMXObjectGroup* group, unsigned int index)
    {
        return static_cast<GXDictionary*>(group->getObjects()->objectAtIndex(index));
    }
    // Copies the layer's raw GIDs, flip bits included, or returns an empty vector when the layer
    // has no tiles. The length comes from the layer size, so m_pTiles must hold width × height
    // entries.
    static std::vector<uint32_t> gids(GXTMXLayerInfo* info)
    {
        const size_t count = static_cast<size_t>(info->m_tLayerSize.width * info->m_tLayerSize.height);
        return info->m_pTiles ? std::vector<uint32_t>(info->m_pTiles, info->m_pTiles + count)
                              : std::vector<uint32_t>();
    }
};

// Short names for the flip bits, which are combined with plain GIDs in the expected values below.
constexpr uint32_t H = kGXTMXTileHorizontalFlag;
constexpr uint32_t V = kGXTMXTileVerticalFlag;
constexpr uint32_t D = kGXTMXTileDiagonalFlag;

// Object attributes are kept as text, numbers included, so they are compared as strings. Object y
// is turned to count up from the bottom of the map, while polygon points are left in the file's
// direction.
TEST_F(TMXMapInfoTest, ObjectsKeepTheirTextsWithYCountedUp)
{
    GXTMXMapInfo* info = GXTMXMapInfo::formatWithTMXFile("objects.tmx");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->getOrientation(), GXTMXOrientationOrtho);
    EXPECT_EQ(info->getMapSize().width, 10);
    EXPECT_EQ(info->getTileSize().height, 32);
    ASSERT_EQ(info->getObjectGroups()->count(), 3u);

    GXTMXObjectGroup* doors = group(info, 0);
    EXPECT_STREQ(doors->getGroupName(), "doors");
    ASSERT_NE(doors->propertyNamed("kind"), nullptr);
    EXPECT_STREQ(doors->propertyNamed("kind")->getCString(), "doors");
    struct Entry {
        const char* key;
        const char* value;
    } const door[] = {{"name", "door"}, {"type", ""},     {"gid", ""}, {"width", "16"},
                      {"height", "8"},  {"x", "32"},      {"y", "248"}};
    for (const Entry& e : door)
        EXPECT_EQ(text(object(doors, 0), e.key), e.value) << e.key;
    EXPECT_EQ(text(object(doors, 1), "type"), "glass");
    EXPECT_EQ(text(object(doors, 1), "gid"), "7");
    EXPECT_EQ(text(object(doors, 1), "lit"), "yes") << "an object's own property";
    EXPECT_EQ(text(object(doors, 1), "y"), "294");

    // Polygon points: pairs at spaces, parts at commas; a missing part leaves its key out.
    GXArray* points = dynamic_cast<GXArray*>(object(doors, 2)->objectForKey("points"));
    // The dynamic cast gives null for a value of another type as well, so this checks both that
    // the points exist and that they are an array.
    ASSERT_NE(points, nullptr);
    const struct {
        const char* x;
        const char* y;
    } expected[] = {{"0", "0"}, {"10", "20"}, {"-5", "3"}, {"7", ""}};
    ASSERT_EQ(points->count(), 4u);
    for (unsigned int i = 0; i < 4; ++i) {
        GXDictionary* point = static_cast<GXDictionary*>(points->objectAtIndex(i));
        EXPECT_EQ(text(point, "x"), expected[i].x) << i;
        EXPECT_EQ(text(point, "y"), expected[i].y) << i;
    }
    // text() gives an empty string for a missing key, so the loop above cannot tell a missing y
    // from an empty one; this can.
    EXPECT_EQ(static_cast<GXDictionary*>(points->objectAtIndex(3))->objectForKey("y"), nullptr);

    // A group at x 2, y 1 in tiles: its objects move by (64, 32).
    GXTMXObjectGroup* shifted = group(info, 1);
    // Offsets are given in tiles and kept in pixels: 2 × 32 = 64 and 1 × 32 = 32.
    EXPECT_EQ(shifted->getPositionOffset().x, 64);
    EXPECT_EQ(shifted->getPositionOffset().y, 32);
    EXPECT_EQ(text(object(shifted, 0), "x"), "67");
    EXPECT_EQ(text(object(shifted, 0), "y"), "283");
    GXArray* shiftedPoints = dynamic_cast<GXArray*>(object(shifted, 0)->objectForKey("points"));
    ASSERT_NE(shiftedPoints, nullptr);
    // Points take the group's offset as well: 1 + 64 = 65 here, and 2 + 32 = 34 for y.
    EXPECT_EQ(text(static_cast<GXDictionary*>(shiftedPoints->objectAtIndex(0)), "x"), "65");
    EXPECT_EQ(text(static_cast<GXDictionary*>(shiftedPoints->objectAtIndex(0)), "y"), "34") << "no y inversion";

    GXTMXObjectGroup* unnamed = group(info, 2);
    EXPECT_EQ(unnamed->objectNamed(""), object(unnamed, 0));
    EXPECT_EQ(doors->objectNamed("window"), object(doors, 1));
    // Names are matched with regard to case.
    EXPECT_EQ(doors->objectNamed("Window"), nullptr);
    EXPECT_EQ(doors->propertyNamed("missing"), nullptr);
}

TEST_F(TMXMapInfoTest, LayersKeepTheirNameSizeVisibilityOpacityAndOffset)
{
    GXTMXMapInfo* info = GXTMXMapInfo::formatWithTMXFile("objects.tmx");
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->getLayers()->count(), 3u);
    struct Case {
        const char* name;
        bool visible;
        unsigned char opacity;
        GXPoint offset;
    } const cases[] = {
        {"ground", true, 127, GXPoint(0, 0)},
        {"hidden", false, 255, GXPoint(0, 0)},
        {"top", true, 255, GXPoint(1, 2)},
    };
    for (unsigned int i = 0; i < 3; ++i) {
        SCOPED_TRACE(cases[i].name);
        // The trailing underscore matters: a variable named info would hide the map info and be
        // passed to layer() in its own initialiser.
        GXTMXLayerInfo* info_ = layer(info, i);
        EXPECT_EQ(info_->m_sName, cases[i].name);
        EXPECT_EQ(info_->m_bVisible, cases[i].visible);
        EXPECT_EQ(info_->m_cOpacity, cases[i].opacity);
        EXPECT_EQ(info_->m_tOffset.x, cases[i].offset.x);
        EXPECT_EQ(info_->m_tOffset.y, cases[i].offset.y);
        EXPECT_EQ(info_->m_tLayerSize.width, 10);
        // The hidden layer's tiles are read like the others'; visibility is only recorded.
        EXPECT_EQ(gids(info_).size(), 100u);
    }
    EXPECT_EQ(text(layer(info, 0)->getProperties(), "floor"), "stone");
    EXPECT_EQ(text(info->getProperties(), "title"), "the tower");
    // Index 9 is the last tile of the first row, as the layer is 10 wide.
    EXPECT_EQ(gids(layer(info, 0))[9], 1u);
}

// The three files carry the same twelve tiles, uncompressed and in two compressions, so one
// expected list serves them. Flip bits must come through decoding unchanged, on their own and
// combined.
TEST_F(TMXMapInfoTest, EveryBase64EncodingGivesTheSameGIDs)
{
    const std::vector<uint32_t> expected = {1, 2, 0, 1 | H, 2 | V, 0, 1 | D, 2, 0, 1 | H | V | D, 2, 1};
    for (const char* file : {"enc_plain.tmx", "enc_gzip.tmx", "enc_zlib.tmx"}) {
        GXTMXMapInfo* info = GXTMXMapInfo::formatWithTMXFile(file);
        ASSERT_NE(info, nullptr) << file;
        EXPECT_EQ(gids(layer(info, 0)), expected) << file;
    }
    // Encodings other than Base64 give the layer no tiles.
    for (const char* file : {"enc_xml.tmx", "enc_csv.tmx"}) {
        // The read itself still succeeds; only the layer's tiles are missing, so code using the
        // layer has to expect a null m_pTiles.
        GXTMXMapInfo* info = GXTMXMapInfo::formatWithTMXFile(file);
        ASSERT_NE(info, nullptr) << file;
        EXPECT_EQ(layer(info, 0)->m_pTiles, nullptr) << file;
    }
}

// One layer's encoding or compression must not carry over to the next. The two layers hold the
// same GIDs in opposite order, so tiles taken from the wrong layer would show.
TEST_F(TMXMapInfoTest, EachDataElementDecodesByItsOwnEncoding)
{
    for (const char* file : {"mixed.tmx", "uniform.tmx"}) {
        SCOPED_TRACE(file);
        GXTMXMapInfo* info = GXTMXMapInfo::formatWithTMXFile(file);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(gids(layer(info, 0)), (std::vector<uint32_t>{1, 2}));
        EXPECT_EQ(gids(layer(info, 1)), (std::vector<uint32_t>{2, 1}));
    }
}

// Bad tile data costs the layer its tiles but not the map its other contents, unlike the
// impossible sizes in the next test, which fail the whole read.
TEST_F(TMXMapInfoTest, LayerDataOfTheWrongLengthGivesNoTiles)
{
    for (const char* file : {"broken/truncated.tmx", "broken/short.tmx", "broken/long.tmx"}) {
        GXTMXMapInfo* info = GXTMXMapInfo::formatWithTMXFile(file);
        ASSERT_NE(info, nullptr) << file;
        EXPECT_EQ(layer(info, 0)->m_pTiles, nullptr) << file;
    }
    GXTMXMapInfo* info = GXTMXMapInfo::formatWithTMXFile("broken/two_data.tmx");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(gids(layer(info, 0)), (std::vector<uint32_t>{2, 2})) << "the second data replaces the first";
    EXPECT_EQ(layer(info, 1)->m_pTiles, nullptr) << "an xml-encoded second data leaves no tiles";
}

// These reads return null instead of a partly filled info. A missing file and a null text end the
// same way, so one null check covers them.
TEST_F(TMXMapInfoTest, SizesThatCannotBeRightFailTheRead)
{
    const char* const files[] = {
        "broken/negative.tmx",  "broken/nan.tmx",       "broken/infinite_tile.tmx",    "broken/fraction.tmx",
        "broken/oversized.tmx", "broken/oversized_layer.tmx", "broken/big_tile.tmx", "broken/big_tileset_tile.tmx",
        "broken/endless_layer.tmx", "broken/endless_map.tmx", "absent.tmx",
    };
    for (const char* file : files)
        EXPECT_EQ(GXTMXMapInfo::formatWithTMXFile(file), nullptr) << file;
    EXPECT_EQ(GXTMXMapInfo::formatWithXML("", ""), nullptr);
    EXPECT_EQ(GXTMXMapInfo::formatWithXML(nullptr, ""), nullptr);
}

// Stray elements are dropped without failing the read: the layer and the map's one property
// survive beside them.
TEST_F(TMXMapInfoTest, ElementsWithoutTheirOwnerAreIgnored)
{
    GXTMXMapInfo* info = GXTMXMapInfo::formatWithTMXFile("broken/orphans.tmx");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->getTilesets()->count(), 0u);
    EXPECT_EQ(info->getObjectGroups()->count(), 0u);
    EXPECT_EQ(info->getTileProperties()->count(), 0u);
    ASSERT_EQ(info->getLayers()->count(), 1u);
    EXPECT_EQ(info->getProperties()->count(), 1u);
    EXPECT_EQ(text(info->getProperties(), "kept"), "yes");
}

TEST_F(TMXMapInfoTest, IntegersSaturateAndSumsDoNotOverflow)
{
    GXTMXMapInfo* info = GXTMXMapInfo::formatWithTMXFile("broken/overflow.tmx");
    ASSERT_NE(info, nullptr);
    GXDictionary* huge = object(group(info, 0), 0);
    // This is 1000000000000000 + 2147483647. The second part is the largest 32-bit int, where a
    // larger number is clamped, and the sum needs a wider type to hold it.
    EXPECT_EQ(text(huge, "x"), "1000002147483647");
    EXPECT_EQ(text(huge, "y"), "257");
}

// A tileset in its own file takes its first GID from the map, while its image path is resolved
// against the maps folder. Reading stops after one level, so files that refer to each other cannot
// recurse.
TEST_F(TMXMapInfoTest, ExternalTilesetsAreReadFromTheMapsFolderOnceDeep)
{
    GXTMXMapInfo* info = GXTMXMapInfo::formatWithTMXFile("maps/external.tmx");
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->getTilesets()->count(), 2u) << "the nested external tileset is not read";
    GXTMXTilesetInfo* external = static_cast<GXTMXTilesetInfo*>(info->getTilesets()->objectAtIndex(0));
    EXPECT_EQ(external->m_sName, "external");
    EXPECT_EQ(external->m_uFirstGid, 10u) << "the outer firstgid";
    EXPECT_EQ(external->m_uSpacing, 2u);
    EXPECT_EQ(external->m_uMargin, 1u);
    EXPECT_EQ(external->m_sSourceImage, bundle() + "maps/flips.png");
    GXTMXTilesetInfo* inline_ = static_cast<GXTMXTilesetInfo*>(info->getTilesets()->objectAtIndex(1));
    EXPECT_EQ(inline_->m_uFirstGid, 60u);
    // Tile properties are keyed by GID and not by the id within the tileset, so the outer first
    // GID must be known before they are stored.
    GXDictionary* tile = dynamic_cast<GXDictionary*>(info->getTileProperties()->objectForKey(13));
    ASSERT_NE(tile, nullptr) << "first GID 10 + id 3";
    EXPECT_EQ(text(tile, "solid"), "true");
}

TEST_F(TMXMapInfoTest, PropertiesGoToTheElementTheyFollow)
{
    GXTMXMapInfo* info = GXTMXMapInfo::formatWithTMXFile("properties.tmx");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(text(info->getProperties(), "early"), "map");
    GXDictionary* tile = dynamic_cast<GXDictionary*>(info->getTileProperties()->objectForKey(3));
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(text(tile, "own"), "tile");
    EXPECT_EQ(text(tile, "late"), "tile");
    // Also checked on the map, because a property credited to the wrong owner would end up here.
    EXPECT_EQ(info->getProperties()->objectForKey("late"), nullptr);

    GXTMXMapInfo* data = GXTMXMapInfo::formatWithTMXFile("tile_in_data.tmx");
    ASSERT_NE(data, nullptr);
    GXDictionary* kept = dynamic_cast<GXDictionary*>(data->getTileProperties()->objectForKey(1));
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(text(kept, "kept"), "yes") << "a tile inside data does not reset the tile's properties";
}

// An unknown orientation does not fail the read; the info stays orthogonal, which is its value
// before the attribute is read. The isometric and hexagonal maps show that known names do replace
// it.
TEST_F(TMXMapInfoTest, AnUnknownOrientationLeavesTheOrientationAsItWas)
{
    GXTMXMapInfo* info = GXTMXMapInfo::formatWithTMXFile("unknown_orientation.tmx");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->getOrientation(), GXTMXOrientationOrtho);
    GXTMXMapInfo* iso = GXTMXMapInfo::formatWithTMXFile("iso.tmx");
    ASSERT_NE(iso, nullptr);
    EXPECT_EQ(iso->getOrientation(), GXTMXOrientationIso);
    GXTMXMapInfo* hex = GXTMXMapInfo::formatWithTMXFile("hex.tmx");
    ASSERT_NE(hex, nullptr);
    EXPECT_EQ(hex->getOrientation(), GXTMXOrientationHex);
}

// A text has no path of its own, so image names are joined to the given folder with a slash. An
// empty folder leaves the name bare, with no leading slash.
TEST_F(TMXMapInfoTest, TextsReadLikeFilesWithTheirResourceFolder)
{
    GXTMXMapInfo* info = GXTMXMapInfo::formatWithXML(fixtureText("enc_zlib.tmx").c_str(), "assets");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(gids(layer(info, 0)).size(), 12u);
    GXTMXTilesetInfo* tileset = static_cast<GXTMXTilesetInfo*>(info->getTilesets()->objectAtIndex(0));
    EXPECT_EQ(tileset->m_sSourceImage, "assets/flips.png");
    GXTMXMapInfo* bare = GXTMXMapInfo::formatWithXML(fixtureText("enc_zlib.tmx").c_str(), "");
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(static_cast<GXTMXTilesetInfo*>(bare->getTilesets()->objectAtIndex(0))->m_sSourceImage, "flips.png");
}

// Tiles start at the margin and repeat every 32 + 2 = 34 pixels. Columns begin at 1 and 35; a
// third would begin at 69 and end at 101, past the width of 100, so there are two. GID 8 is tile 8
// − 5 = 3, which is column 1 of row 1, at (35, 35).
TEST_F(TMXMapInfoTest, RectForGIDFindsTheTileInTheImage)
{
    // Created with new, so the test owns it and releases it at the end.
    GXTMXTilesetInfo* tileset = new GXTMXTilesetInfo();
    tileset->m_uFirstGid = 5;
    tileset->m_tTileSize = GXSize(32, 32);
    tileset->m_uSpacing = 2;
    tileset->m_uMargin = 1;
    tileset->m_tImageSize = GXSize(100, 100);
    struct Case {
        unsigned int gid;
        GXRect rect;
    } const cases[] = {
        {5, GXRect(1, 1, 32, 32)},
        {6, GXRect(35, 1, 32, 32)},
        {5 + 3, GXRect(35, 35, 32, 32)},
        {(5 + 3) | H | V, GXRect(35, 35, 32, 32)},  // the flip bits do not count
        {4, GXRect(0, 0, 0, 0)},                    // below the first GID
    };
    for (const Case& c : cases) {
        const GXRect rect = tileset->rectForGID(c.gid);
        EXPECT_TRUE(rect.equals(c.rect)) << "GID " << c.gid << ": " << rect.origin.x << "," << rect.origin.y << " "
                                         << rect.size.width << "x" << rect.size.height;
    }
    // An image narrower than one tile has no columns.
    tileset->m_tImageSize = GXSize(20, 100);
    // With no columns, finding the tile's row would divide by zero; the empty rectangle is the
    // answer instead.
    EXPECT_TRUE(tileset->rectForGID(6).equals(GXRectZero));
    tileset->m_tImageSize = GXSize(100, 100);
    tileset->m_tTileSize = GXSize(0, 0);
    // Cleared together with the tile size, because a spacing of 2 would still leave a step of 2
    // between tiles. Now the step is 0, and dividing by it has to be avoided too.
    tileset->m_uSpacing = 0;
    EXPECT_TRUE(tileset->rectForGID(6).equals(GXRectZero));
    tileset->release();
}

}  // namespace
