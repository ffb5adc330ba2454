// fontgen run on descriptions written here: what it packs and writes, and
// the descriptions it refuses.
#include "tests/support/TempDir.h"
#include "tests/support/ToolRun.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using gxtest::Outcome;
using gxtest::Picture;

// GoogleTest makes a new fixture object for each test, so each one works in an empty folder of its
// own, which goes when the test ends.
class FontgenTest : public ::testing::Test {
protected:
    // The file is a temporary object, closed at the end of its statement, so the description is on
    // disk before the tool starts. Its fixed name is what the tests look for in messages such as
    // "test.font:4:". A second call in the same test overwrites the description but keeps the same
    // output folder.
    Outcome fontgen(const std::string& description)
    {
        const std::string path = m_folder.file("test.font");
        std::ofstream(path) << description;
        return gxtest::runTool(VELMORA_FONTGEN, path, m_folder.file("out"));
    }
    // A file that was not written reads as an empty string, so the searches in it fail and the
    // test reports them.
    std::string text(const std::string& name)
    {
        std::ifstream in(m_folder.file("out/" + name));
        std::ostringstream contents;
        contents << in.rdbuf();
        return contents.str();
    }
    // An unreadable picture comes back as 0 x 0, so a test must assert the size before it asks for
    // pixels.
    Picture png(const std::string& name) { return gxtest::readPicture(m_folder.file("out/" + name)); }

    gxtest::TempDir m_folder;
};

// Glyphs are placed with one empty pixel between them on a page 25 wide. A covers x 0 to 9, and B
// starts at 11 and ends at 20. C would start at 22 and need 27 pixels, so it opens a new row at y
// = 4 + 1 = 5. That row is 2 high, which makes the page 7 high.
TEST_F(FontgenTest, GlyphsArePackedInRowsAndListedInTheFnt)
{
    // The numbers after a glyph are its width, height, x offset, y offset and advance. The glyph
    // itself can be given as a character or as its code, so 66 is B, and the kerning line may
    // still call it "B".
    const Outcome run = fontgen(
        "font\noutput fonts/t.fnt\noutput fonts/t.png\n"
        "line-height 12\nbase 9\npadding 1 2 3 4\npage-width 25\n"
        "colour \"#\" 0 255 0 255\n"
        "glyph \"A\" 10 4 1 2 11 fill 255 0 0 255\n"
        "glyph 66 10 4 0 0 10 fill 0 0 255 255\n"
        "glyph \"C\" 5 2 0 0 4 art\n"
        "row \"#.#.#\"\n"
        "row \".#.#.\"\n"
        "kerning \"A\" \"B\" -2\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string fnt = text("fonts/t.fnt");
    EXPECT_NE(fnt.find("padding=1,2,3,4"), std::string::npos) << fnt;
    EXPECT_NE(fnt.find("common lineHeight=12 base=9 scaleW=25 scaleH=7"), std::string::npos) << fnt;
    EXPECT_NE(fnt.find("page id=0 file=\"t.png\""), std::string::npos) << fnt;
    EXPECT_NE(fnt.find("chars count=3\n"), std::string::npos) << fnt;
    EXPECT_NE(fnt.find("char id=65 x=0 y=0 width=10 height=4 xoffset=1 yoffset=2 xadvance=11"), std::string::npos);
    EXPECT_NE(fnt.find("char id=66 x=11 y=0 width=10"), std::string::npos) << fnt;
    EXPECT_NE(fnt.find("char id=67 x=0 y=5 width=5 height=2"), std::string::npos) << "the next row: " << fnt;
    EXPECT_NE(fnt.find("kerning first=65 second=66 amount=-2"), std::string::npos) << fnt;

    const Picture page = png("fonts/t.png");
    // These are assertions that stop the test, because the pixel reads below would run outside a
    // smaller picture.
    ASSERT_EQ(page.width, 25);
    ASSERT_EQ(page.height, 7);
    // The last pixel of A, at the right end of its bottom row, shows that the fill reaches the
    // glyph's full size.
    EXPECT_EQ(page.at(9, 3), (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_EQ(page.at(10, 0)[3], 0) << "the spacing stays empty";
    EXPECT_EQ(page.at(11, 0), (std::array<int, 4>{0, 0, 255, 255}));
    // C is drawn from its two rows, "#.#.#" at y 5 and ".#.#." at y 6. A "#" takes the green
    // declared for it and a "." stays transparent, so column 1 is empty in the first row and green
    // in the second.
    EXPECT_EQ(page.at(0, 5), (std::array<int, 4>{0, 255, 0, 255}));
    EXPECT_EQ(page.at(1, 5)[3], 0);
    EXPECT_EQ(page.at(1, 6), (std::array<int, 4>{0, 255, 0, 255}));
}

// The range gives A and B, and the character list repeats A and adds U+00D7, code 215. A character
// asked for twice must be written once, hence three entries.
TEST_F(FontgenTest, AFacesCharactersAreRasterisedAtItsSize)
{
    const Outcome run = fontgen(
        "font\noutput f.fnt\noutput f.png\nsize 28\npage-width 512\n"
        "truetype \"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf\"\n"
        "range 65 66\ncharacters \"A\u00d7\"\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string fnt = text("f.fnt");
    EXPECT_NE(fnt.find("size=28"), std::string::npos) << fnt;
    EXPECT_NE(fnt.find("common lineHeight=33 base=26"), std::string::npos) << "the face's metrics: " << fnt;
    EXPECT_NE(fnt.find("chars count=3\n"), std::string::npos) << "A once, B and the multiplication sign: " << fnt;
    EXPECT_NE(fnt.find("char id=215 "), std::string::npos) << fnt;
    // The blank after 65 keeps the search from stopping at a longer code that begins with the same
    // digits.
    const size_t a = fnt.find("char id=65 ");
    ASSERT_NE(a, std::string::npos) << fnt;
    int x = 0, y = 0, width = 0, height = 0, xOffset = 0, yOffset = 0, advance = 0;
    // sscanf answers how many fields it filled; fewer than 7 stops the test before the zeros are
    // used as measurements.
    ASSERT_EQ(std::sscanf(fnt.c_str() + a, "char id=65 x=%d y=%d width=%d height=%d xoffset=%d yoffset=%d xadvance=%d", &x,
                          &y, &width, &height, &xOffset, &yOffset, &advance),
              7);
    // 0.73 x 28 is about 20.4, which gives 20 rows.
    EXPECT_EQ(height, 20) << "a capital is about 0.73 of the size";
    // The y offset counts down from the top of the line, so an offset of 6 and a height of 20 put
    // the foot of the letter on the base at 26.
    EXPECT_EQ(yOffset + height, 26) << "standing on the base";
    EXPECT_GT(advance, width / 2);
    const Picture page = png("f.png");
    // Counts pure white pixels that are more than half opaque. The limit is a fifth of the glyph's
    // box, as the strokes of an A leave much of it empty: a box of 20 x 20 would need more than
    // 80.
    int covered = 0;
    for (int row = y; row < y + height; ++row)
        for (int column = x; column < x + width; ++column) {
            const std::array<int, 4> pixel = page.at(column, row);
            if (pixel[3] > 128 && pixel[0] == 255 && pixel[1] == 255 && pixel[2] == 255)
                ++covered;
        }
    EXPECT_GT(covered, width * height / 5) << "white strokes, their coverage in alpha";
}

TEST_F(FontgenTest, AFaceLackingACharacterOrItsCharactersIsRefused)
{
    const struct {
        const char* name;
        const char* description;
        const char* message;
    } cases[] = {
        {"a character the face lacks",
         "font\noutput f.fnt\noutput f.png\nsize 22\ntruetype \"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf\"\n"
         "characters \"\u4e2d\"\n",
         "has no glyph for U+4E2D"},
        {"a face that does not read", "font\noutput f.fnt\noutput f.png\nsize 22\ntruetype \"absent.ttf\"\nrange 65 65\n",
         "not a face FreeType reads"},
        {"a face without characters", "font\noutput f.fnt\noutput f.png\nsize 22\ntruetype \"absent.ttf\"\n",
         "test.font:1: a face wants characters"},
        {"a face without a size", "font\noutput f.fnt\noutput f.png\ntruetype \"absent.ttf\"\nrange 65 65\n",
         "test.font:1: a face wants a size"},
        {"characters that are not UTF-8", "font\noutput f.fnt\noutput f.png\ncharacters \"\\xff\"\n",
         "test.font:4: the characters are not UTF-8"},
        {"a range backwards", "font\noutput f.fnt\noutput f.png\nrange 66 65\n", "test.font:4:"},
    };
    for (const auto& c : cases) {
        // Adds the case's name to a failure message, since the loop runs many descriptions through
        // the same checks.
        SCOPED_TRACE(c.name);
        const Outcome run = fontgen(c.description);
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
}

// Cells are numbered from the first character, three to a row. "1" is number 1, so its corner is
// at x = 4, y = 0. "3" is number 3, which wraps to column 0 of the second row, at y = 2. The image
// is 3 x 4 = 12 wide and 2 x 2 = 4 high.
TEST_F(FontgenTest, ACharacterMapIsAGridWithItsPropertyList)
{
    const Outcome run = fontgen(
        "charmap cell 4 2 first \"0\" columns 3\noutput m.png\noutput m.plist\n"
        "cell \"1\" fill 255 0 0 255\n"
        "cell \"3\" fill 0 0 255 255\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const Picture image = png("m.png");
    ASSERT_EQ(image.width, 12);
    ASSERT_EQ(image.height, 4) << "two rows reach the fourth cell";
    EXPECT_EQ(image.at(4, 0), (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_EQ(image.at(0, 2), (std::array<int, 4>{0, 0, 255, 255}));
    // No cell was described for "0", so its place in the grid stays transparent.
    EXPECT_EQ(image.at(0, 0)[3], 0);
    const std::string plist = text("m.plist");
    // The property list holds the first character as its code, 48 for "0", although the
    // description gave it as a character.
    for (const char* entry : {"<key>textureFilename</key>\n    <string>m.png</string>",
                              "<key>itemWidth</key>\n    <integer>4</integer>",
                              "<key>itemHeight</key>\n    <integer>2</integer>",
                              "<key>firstChar</key>\n    <integer>48</integer>"})
        EXPECT_NE(plist.find(entry), std::string::npos) << entry << "\n" << plist;
}

TEST_F(FontgenTest, BadDescriptionsAreRefusedWithTheirLine)
{
    struct Case {
        const char* name;
        const char* description;
        int line;
    } const cases[] = {
        {"a glyph outside a font", "glyph 65 1 1 0 0 1 fill 0 0 0 0\n", 1},
        {"a short row", "font\noutput a.fnt\noutput a.png\nglyph 65 3 1 0 0 1 art\nrow \"##\"\n", 5},
        {"rows missing", "font\noutput a.fnt\noutput a.png\nglyph 65 1 2 0 0 1 art\nrow \".\"\nkerning 1 2 3\n", 6},
        {"rows missing at the end", "font\noutput a.fnt\noutput a.png\nglyph 65 1 2 0 0 1 art\nrow \".\"\n", 4},
        {"a character without a colour", "font\noutput a.fnt\noutput a.png\nglyph 65 1 1 0 0 1 art\nrow \"?\"\n", 5},
        {"a font without its page", "font\noutput a.fnt\nfont\noutput b.fnt\noutput b.png\n", 1},
        {"a page in another folder", "font\noutput a/a.fnt\noutput b/a.png\n", 1},
        {"a second page", "font\noutput a.fnt\noutput a.png\noutput b.png\n", 4},
        {"an output of another kind", "font\noutput a.fnt\noutput a.plist\n", 3},
        {"a name climbing out", "font\noutput ../a.fnt\n", 2},
        {"a charmap without its image", "charmap cell 2 2 first 50 columns 4\noutput m.plist\n", 1},
        {"a cell before the first character",
         "charmap cell 2 2 first 50 columns 4\noutput m.png\ncell 49 fill 0 0 0 0\n", 3},
        {"a colour out of range", "font\noutput a.fnt\noutput a.png\nglyph 65 1 1 0 0 1 fill 0 0 0 256\n", 4},
        {"an unknown word", "font\noutput a.fnt\noutput a.png\nitalic 1\n", 4},
        {"a row outside a picture", "row \"#\"\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome run = fontgen(c.description);
        // Expectations, not assertions, so one wrong case does not hide the ones after it.
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_NE(run.output.find("test.font:" + std::to_string(c.line) + ":"), std::string::npos) << run.output;
    }
    // A glyph 9 wide can never fit on a page 8 wide, whichever row it is put in, so it has to be
    // refused instead of wrapped.
    const Outcome wide = fontgen("font\noutput a.fnt\noutput a.png\npage-width 8\nglyph 65 9 1 0 0 1 fill 0 0 0 0\n");
    EXPECT_EQ(wide.status, 1);
    EXPECT_NE(wide.output.find("wider than the page"), std::string::npos) << wide.output;
}

}  // namespace
