/*
 * Checks a label that draws each byte of its text as one fixed-size cell of an image. The cell
 * number is the byte minus the first character; its column and row select the texture coordinates,
 * and the cells stand side by side from the left. The tests look at the quads, at rendered pixels,
 * and at creation from a property list, where an unusable description must give null and one log
 * line. The numbers rest on digits.png being one row of ten cells, 100 by 10 pixels.
 */
#include "gx/label_nodes/GXLabelAtlas.h"

#include "gx/textures/GXTextureAtlas.h"
#include "tests/gx/label_nodes/LabelTest.h"
#include "tests/support/TempDir.h"

#include <filesystem>
#include <fstream>

namespace {

using namespace gx;
using gxtest::RGBA;

class LabelAtlasTest : public labeltest::LabelTest {
protected:
    // A description in the temporary folder, beside a copy of digits.png.
    std::string description(const std::string& entries)
    {
        // A test may ask for several descriptions in the same folder, so the copy must be allowed
        // to replace the one before.
        std::filesystem::copy_file(fixture("digits.png"), m_folder.file("digits.png"),
                                   std::filesystem::copy_options::overwrite_existing);
        const std::string path = m_folder.file("map.plist");
        std::ofstream(path) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" << entries
                            << "</dict></plist>\n";
        return path;
    }

    gxtest::TempDir m_folder;
};

void expectTexCoords(const gxV3F_C4B_T2F_Quad& quad, float left, float right, float top, float bottom)
{
    // v grows downwards in the image, so the top corners take the smaller value.
    EXPECT_FLOAT_EQ(quad.tl.texCoords.u, left);
    EXPECT_FLOAT_EQ(quad.tl.texCoords.v, top);
    EXPECT_FLOAT_EQ(quad.br.texCoords.u, right);
    EXPECT_FLOAT_EQ(quad.br.texCoords.v, bottom);
    EXPECT_FLOAT_EQ(quad.bl.texCoords.u, left);
    EXPECT_FLOAT_EQ(quad.bl.texCoords.v, bottom);
    EXPECT_FLOAT_EQ(quad.tr.texCoords.u, right);
    EXPECT_FLOAT_EQ(quad.tr.texCoords.v, top);
}

TEST_F(LabelAtlasTest, EachByteTakesItsCellCountedFromTheFirstCharacter)
{
    GXLabelAtlas* label = GXLabelAtlas::create("12", "digits.png", 10, 10, '0');
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getItemsPerRow(), 10u);
    EXPECT_TRUE(label->getContentSize().equals(GXSize(20, 10)));
    EXPECT_EQ(label->getQuadsToDraw(), 2u);
    const gxV3F_C4B_T2F_Quad* quads = label->getTextureAtlas()->getQuads();
    // '1' is cell 1 of ten, so u runs from 10 / 100 to 20 / 100; the single row fills the height,
    // v from 0 to 1.
    expectTexCoords(quads[0], 0.1f, 0.2f, 0, 1);
    expectTexCoords(quads[1], 0.2f, 0.3f, 0, 1);
    EXPECT_EQ(quads[1].bl.vertices.x, 10);
    EXPECT_EQ(quads[1].br.vertices.x, 20);
    EXPECT_EQ(quads[1].tl.vertices.y, 10);
    EXPECT_EQ(quads[1].bl.vertices.y, 0);
    EXPECT_EQ(quads[0].tl.colors.a, 255);

    label->setString("/");  // 47 - 48 wraps to cell 255: column 5 of row 25
    // One row is the whole texture height, so row 25 gives v from 25 to 26, outside the image; the
    // coordinates are not clamped.
    expectTexCoords(label->getTextureAtlas()->getQuads()[0], 0.5f, 0.6f, 25, 26);
    EXPECT_STREQ(label->getString(), "/");
}

TEST_F(LabelAtlasTest, ShorterTextsDrawFewerQuadsAndLongerOnesGrowTheAtlas)
{
    GXLabelAtlas* label = GXLabelAtlas::create("123", "digits.png", 10, 10, '0');
    // A shorter text reduces only the number of quads drawn; all three stay in the atlas.
    label->setString("1");
    EXPECT_EQ(label->getQuadsToDraw(), 1u);
    EXPECT_EQ(label->getTextureAtlas()->getTotalQuads(), 3u);
    EXPECT_TRUE(label->getContentSize().equals(GXSize(10, 10)));
    label->setString("123456");
    EXPECT_EQ(label->getQuadsToDraw(), 6u);
    EXPECT_GE(label->getTextureAtlas()->getCapacity(), 6u);
    EXPECT_EQ(label->getTextureAtlas()->getTotalQuads(), 6u);
    label->setString(nullptr);
    EXPECT_EQ(label->getQuadsToDraw(), 0u);
    EXPECT_STREQ(label->getString(), "");

    GXLabelAtlas* empty = GXLabelAtlas::create("", "digits.png", 10, 10, '0');
    ASSERT_NE(empty, nullptr);
    // Growth must also work for a label that started without text.
    empty->setString("99");
    EXPECT_EQ(empty->getQuadsToDraw(), 2u);
}

TEST_F(LabelAtlasTest, CellsShowTheirColours)
{
    GXLabelAtlas* label = GXLabelAtlas::create("0123", "digits.png", 10, 10, '0');
    // The four cells cover x from 12 to 52 and y from 27 to 37. The first six probes lie inside,
    // two of them near the outer edges; the last three lie just left, right and above, and must
    // show the background.
    label->setPosition(GXPoint(12, 27));
    const std::vector<RGBA> image = render(label);
    struct Probe {
        int x, y;
        RGBA colour;
    } const probes[] = {
        {17, 32, {255, 0, 0, 255}},   {27, 32, {0, 255, 0, 255}}, {37, 32, {0, 0, 255, 255}},
        {47, 32, {255, 255, 0, 255}}, {13, 28, {255, 0, 0, 255}}, {51, 36, {255, 255, 0, 255}},
        {10, 32, {0, 0, 0, 255}},     {53, 32, {0, 0, 0, 255}},   {30, 38, {0, 0, 0, 255}},
    };
    for (const Probe& p : probes)
        EXPECT_TRUE(gxtest::near(at(image, p.x, p.y), p.colour, 2)) << p.x << "," << p.y << ": " << at(image, p.x, p.y);
}

TEST_F(LabelAtlasTest, ADescriptionGivesPixelsInPointsOfTheContentScale)
{
    GXLabelAtlas* label = GXLabelAtlas::create("12", "digits.plist");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getItemWidth(), 10u);
    EXPECT_EQ(label->getItemHeight(), 10u);
    EXPECT_EQ(label->getMapStartChar(), 48u);
    expectTexCoords(label->getTextureAtlas()->getQuads()[0], 0.1f, 0.2f, 0, 1);

    // At scale 2 the sizes in pixels are halved to points, and 25 / 2 = 12.5 is cut to 12, not
    // rounded up.
    m_director->setContentScaleFactor(2);
    GXLabelAtlas* wide = GXLabelAtlas::create("0", "wide.plist");
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->getItemWidth(), 12u) << "25 pixels are 12 whole points";
    EXPECT_EQ(wide->getItemHeight(), 15u);
}

TEST_F(LabelAtlasTest, ADescriptionThatCannotServeIsRefusedWithOneLine)
{
    // Each case leaves out or spoils one entry and keeps the others usable, so a refusal comes
    // from that entry. In the last, a cell 200 pixels wide gives 100 / 200 = 0 whole cells per
    // row.
    const std::string goodImage = "<key>textureFilename</key><string>digits.png</string>";
    struct Case {
        const char* name;
        std::string entries;
    } const cases[] = {
        {"no image name", "<key>itemWidth</key><integer>10</integer><key>itemHeight</key><integer>10</integer>"
                          "<key>firstChar</key><integer>48</integer>"},
        {"no cell width", goodImage + "<key>itemHeight</key><integer>10</integer><key>firstChar</key><integer>48</integer>"},
        {"no first character", goodImage + "<key>itemWidth</key><integer>10</integer>"
                                           "<key>itemHeight</key><integer>10</integer>"},
        {"a cell of 0", goodImage + "<key>itemWidth</key><integer>0</integer><key>itemHeight</key><integer>10</integer>"
                                    "<key>firstChar</key><integer>48</integer>"},
        {"a negative cell", goodImage + "<key>itemWidth</key><integer>10</integer>"
                                        "<key>itemHeight</key><integer>-4</integer><key>firstChar</key><integer>48</integer>"},
        {"an image that is not there",
         "<key>textureFilename</key><string>nothing.png</string><key>itemWidth</key><integer>10</integer>"
         "<key>itemHeight</key><integer>10</integer><key>firstChar</key><integer>48</integer>"},
        {"cells wider than the image", goodImage + "<key>itemWidth</key><integer>200</integer>"
                                                   "<key>itemHeight</key><integer>10</integer>"
                                                   "<key>firstChar</key><integer>48</integer>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = description(c.entries);
        GXLabelAtlas* label = nullptr;
        const std::string log = captured([&] { label = GXLabelAtlas::create("12", path.c_str()); });
        EXPECT_EQ(label, nullptr);
        // rfind from position 0 can match only at the start, so this requires the log to begin
        // with the prefix.
        EXPECT_EQ(log.rfind("GX: ", 0), 0u) << log;
        EXPECT_EQ(log.find('\n'), log.size() - 1) << "one line: " << log;
        EXPECT_NE(log.find(path), std::string::npos) << "naming the file: " << log;
    }
    const std::string missing = m_folder.file("absent.plist");
    const std::string log = captured([&] { EXPECT_EQ(GXLabelAtlas::create("1", missing.c_str()), nullptr); });
    EXPECT_NE(log.find(missing), std::string::npos) << log;
    // An image that is missing gives null on the direct route too, without a description.
    EXPECT_EQ(GXLabelAtlas::create("1", "absent.png", 10, 10, '0'), nullptr);
}

}  // namespace
