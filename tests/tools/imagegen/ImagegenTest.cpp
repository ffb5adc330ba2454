// imagegen run on descriptions written here: panels, emoji figures and
// texts, the same bytes every time, and the descriptions it refuses.
#include "tests/support/TempDir.h"
#include "tests/support/ToolRun.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace {

using gxtest::Outcome;
using gxtest::Picture;

// The fixture gives each test its own TempDir member, because gtest builds a new fixture object
// per test. imagegen() writes the description there and names out as the output folder, and png()
// and bytes() read from that same out, so a run has to come before either of them.
class ImagegenTest : public ::testing::Test {
protected:
    Outcome imagegen(const std::string& description)
    {
        const std::string path = m_folder.file("test.image");
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the tool starts reading it. A second call in the same test overwrites
        // the description.
        std::ofstream(path) << description;
        return gxtest::runTool(VELMORA_IMAGEGEN, path, m_folder.file("out"));
    }
    Picture png(const std::string& name) { return gxtest::readPicture(m_folder.file("out/" + name)); }
    std::string bytes(const std::string& name)
    {
        // Binary mode keeps the bytes as they are on disk. A file that cannot be opened yields an
        // empty string rather than a failure.
        std::ifstream in(m_folder.file("out/" + name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    gxtest::TempDir m_folder;
};

}  // namespace

TEST_F(ImagegenTest, APanelIsARoundedTwoStepGradientInsideItsBorder)
{
    // The panel line gives x, y, width, height and radius 10, then the upper colour, the lower
    // colour, the border width 3 and the border colour.
    const Outcome run = imagegen(
        "output p.png\nsize 40 40\n"
        "panel 0 0 40 40 10 200 0 0 255 0 0 200 255 3 255 255 255 255\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const Picture picture = png("p.png");
    ASSERT_EQ(picture.width, 40);
    // Exact colours a quarter and three quarters of the way down show two flat steps, since a
    // continuous blend would mix red and blue at both points.
    EXPECT_EQ(picture.at(20, 10), (std::array<int, 4>{200, 0, 0, 255})) << "the upper half";
    EXPECT_EQ(picture.at(20, 30), (std::array<int, 4>{0, 0, 200, 255})) << "the lower half";
    // Row 1 lies inside the 3 pixel border, and column 20 is well away from the rounded corners.
    EXPECT_EQ(picture.at(20, 1), (std::array<int, 4>{255, 255, 255, 255})) << "the border";
    EXPECT_EQ(picture.at(0, 0)[3], 0) << "the rounded corner stays empty";
    // The corner arc has its centre at (10, 10) and radius 10. The middle of this pixel, (3.5,
    // 2.5), is about 9.92 from that centre, so the arc cuts through the pixel and its alpha must
    // lie strictly between 0 and 255.
    const int edge = picture.at(3, 2)[3];
    EXPECT_GT(edge, 0) << "a smoothed corner pixel";
    EXPECT_LT(edge, 255);
}

TEST_F(ImagegenTest, AnEmojiFigureFillsItsSquareInColour)
{
    const Outcome run = imagegen("output e.png\nsize 64 64\nemoji 0 0 64 1F977\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const Picture picture = png("e.png");
    ASSERT_EQ(picture.width, 64);
    EXPECT_EQ(picture.at(32, 32)[3], 255) << "opaque in the middle";
    // Sampling every fourth pixel both ways gives 16 by 16, or 256, samples. The set keeps the
    // distinct RGBA values, so a square in one colour would leave a single entry.
    std::set<std::array<int, 4>> colours;
    for (int y = 0; y < 64; y += 4)
        for (int x = 0; x < 64; x += 4)
            colours.insert(picture.at(x, y));
    EXPECT_GT(colours.size(), 8u) << "a picture, not a flat square";
}

TEST_F(ImagegenTest, ATextIsDrawnCentredInItsColour)
{
    // The text line gives the centre point 60 20, the size 24 and an RGBA colour. What follows is
    // the text itself, with its space.
    const Outcome run = imagegen("output t.png\nsize 120 40\ntext 60 20 24 0 255 0 255 Lv 5\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const Picture picture = png("t.png");
    // The bounds start outside the picture, left past the last column and right before the first,
    // so the first drawn pixel sets both.
    int left = 120, right = -1, green = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 120; ++x) {
            const std::array<int, 4> p = picture.at(x, y);
            if (p[3] == 0)
                continue;
            // Partly transparent edge pixels must hold full green as well, so smoothing may show
            // in the alpha but not in the green channel.
            EXPECT_EQ(p[1], 255);
            left = std::min(left, x);
            right = std::max(right, x);
            ++green;
        }
    }
    // This count is what catches an empty picture: with untouched bounds the centre would be (120
    // - 1) / 2 = 59, which passes the next check.
    EXPECT_GT(green, 50);
    EXPECT_LT(std::abs((left + right) / 2 - 60), 4) << left << ".." << right;
}

TEST_F(ImagegenTest, TheSameDescriptionGivesTheSameBytes)
{
    // One description uses a panel, an emoji and a text, so a difference between runs in any of
    // the three would show in the bytes.
    const std::string description =
        "output a.png\nsize 48 48\npanel 2 2 44 44 8 255 182 39 255 230 150 20 255 2 80 50 10 255\n"
        "emoji 8 8 32 1FA99\ntext 24 40 10 0 0 0 255 Coin\n";
    ASSERT_EQ(imagegen(description).status, 0);
    const std::string first = bytes("a.png");
    ASSERT_EQ(imagegen(description).status, 0);
    // Two missing files would compare equal as empty strings, so the first result has to hold
    // something.
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(bytes("a.png"), first);
}

TEST_F(ImagegenTest, ASheetLineListsTheImageBeforeItAsOneFrame)
{
    // The frame takes the image's file name without folder or extension, and the sheet names its
    // picture without the folder, as big_kunai.png.
    const Outcome run = imagegen("output icons/big_kunai.png\nsize 12 20\nfill 1 2 3 255\n"
                                 "output icons/big_kunai.plist\n");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(png("icons/big_kunai.png").width, 12);
    std::ifstream in(m_folder.file("out/icons/big_kunai.plist"));
    // The extra parentheses around the first iterator keep the compiler from reading this line as
    // a function declaration.
    const std::string sheet((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(sheet.find("<key>big_kunai</key>"), std::string::npos) << sheet;
    EXPECT_NE(sheet.find("<key>width</key><real>12</real>"), std::string::npos) << sheet;
    EXPECT_NE(sheet.find("<key>height</key><real>20</real>"), std::string::npos) << sheet;
    EXPECT_NE(sheet.find("<string>big_kunai.png</string>"), std::string::npos) << sheet;
    // This is a new run of the tool, so the image drawn by the run above does not count as the one
    // before the sheet.
    const Outcome lone = imagegen("output lone.plist\n");
    EXPECT_EQ(lone.status, 1);
    EXPECT_NE(lone.output.find("a sheet needs an image before it"), std::string::npos) << lone.output;
}

TEST_F(ImagegenTest, RegionsMakeASheetOfSeveralFrames)
{
    // A region line gives a name, then x, y, width and height. The right one ends at 10 + 20 = 30
    // and 4 + 16 = 20, exactly on the image's edges, which is still accepted.
    const Outcome run = imagegen("output cards.png\nsize 30 20\nregion left 0 0 10 20\nregion right 10 4 20 16\n"
                                 "output cards.plist\n");
    ASSERT_EQ(run.status, 0) << run.output;
    std::ifstream in(m_folder.file("out/cards.plist"));
    const std::string sheet((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t left = sheet.find("<key>left</key>"), right = sheet.find("<key>right</key>");
    ASSERT_NE(left, std::string::npos) << sheet;
    ASSERT_NE(right, std::string::npos) << sheet;
    EXPECT_EQ(sheet.find("<key>cards</key>"), std::string::npos) << "no whole-image frame beside the regions";
    // The text is cut at the right key so that the searches below do not find the values of a
    // frame listed before it.
    const std::string rightEntry = sheet.substr(right);
    // Comparing positions asks that the first x key after the right one be the one with 10, so a
    // 10 further down would not do.
    EXPECT_EQ(rightEntry.find("<key>x</key><real>10</real>"), rightEntry.find("<key>x</key>")) << sheet;
    EXPECT_NE(rightEntry.find("<key>y</key><real>4</real>"), std::string::npos) << sheet;
    EXPECT_NE(rightEntry.find("<key>width</key><real>20</real>"), std::string::npos) << sheet;
    EXPECT_NE(sheet.find("<string>cards.png</string>"), std::string::npos) << sheet;
    struct Case {
        const char* line;
        const char* says;
    };
    // The first line lacks its height. The second ends at 25 + 10 = 35 in an image 30 wide. In the
    // third the two squares do not overlap, so the repeated name alone is the reason.
    for (const Case& bad : {Case{"region a 0 0 10", "region wants"}, Case{"region a 25 0 10 10", "outside the image"},
                            Case{"region a 0 0 5 5\nregion a 5 5 5 5", "named twice"}}) {
        const Outcome refused = imagegen(std::string("output b.png\nsize 30 20\n") + bad.line + "\n");
        EXPECT_EQ(refused.status, 1) << bad.line;
        EXPECT_NE(refused.output.find(bad.says), std::string::npos) << refused.output;
    }
}

TEST_F(ImagegenTest, BadShapesAndMissingFiguresAreRefused)
{
    struct Case {
        const char* line;
        const char* says;
    };
    // The panel stops after 9 of its 18 numbers, zz is not a hexadecimal code, and the text line
    // ends before its alpha and its words. 41 is a well-formed code, the letter A, so it gets past
    // the parsing and fails for want of a figure.
    for (const Case& bad : {Case{"panel 0 0 10 10 2 1 2 3 4", "panel wants"},
                            Case{"emoji 0 0 16 zz", "emoji wants"},
                            Case{"emoji 0 0 16 41", "no emoji for U+0041"},
                            Case{"text 5 5 12 1 2 3", "text wants"}}) {
        // The output and size lines before the bad one are valid, so the refusal comes from the
        // line under test.
        const Outcome run = imagegen(std::string("output b.png\nsize 16 16\n") + bad.line + "\n");
        EXPECT_EQ(run.status, 1) << bad.line;
        EXPECT_NE(run.output.find(bad.says), std::string::npos) << run.output;
    }
}
