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

class ImagegenTest : public ::testing::Test {
protected:
    Outcome imagegen(const std::string& description)
    {
        const std::string path = m_folder.file("test.image");
        std::ofstream(path) << description;
        return gxtest::runTool(VELMORA_IMAGEGEN, path, m_folder.file("out"));
    }
    Picture png(const std::string& name) { return gxtest::readPicture(m_folder.file("out/" + name)); }
    std::string bytes(const std::string& name)
    {
        std::ifstream in(m_folder.file("out/" + name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    gxtest::TempDir m_folder;
};

}  // namespace

TEST_F(ImagegenTest, APanelIsARoundedTwoStepGradientInsideItsBorder)
{
    const Outcome run = imagegen(
        "output p.png\nsize 40 40\n"
        "panel 0 0 40 40 10 200 0 0 255 0 0 200 255 3 255 255 255 255\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const Picture picture = png("p.png");
    ASSERT_EQ(picture.width, 40);
    EXPECT_EQ(picture.at(20, 10), (std::array<int, 4>{200, 0, 0, 255})) << "the upper half";
    EXPECT_EQ(picture.at(20, 30), (std::array<int, 4>{0, 0, 200, 255})) << "the lower half";
    EXPECT_EQ(picture.at(20, 1), (std::array<int, 4>{255, 255, 255, 255})) << "the border";
    EXPECT_EQ(picture.at(0, 0)[3], 0) << "the rounded corner stays empty";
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
    std::set<std::array<int, 4>> colours;
    for (int y = 0; y < 64; y += 4)
        for (int x = 0; x < 64; x += 4)
            colours.insert(picture.at(x, y));
    EXPECT_GT(colours.size(), 8u) << "a picture, not a flat square";
}

TEST_F(ImagegenTest, ATextIsDrawnCentredInItsColour)
{
    const Outcome run = imagegen("output t.png\nsize 120 40\ntext 60 20 24 0 255 0 255 Lv 5\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const Picture picture = png("t.png");
    int left = 120, right = -1, green = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 120; ++x) {
            const std::array<int, 4> p = picture.at(x, y);
            if (p[3] == 0)
                continue;
            EXPECT_EQ(p[1], 255);
            left = std::min(left, x);
            right = std::max(right, x);
            ++green;
        }
    }
    EXPECT_GT(green, 50);
    EXPECT_LT(std::abs((left + right) / 2 - 60), 4) << left << ".." << right;
}

TEST_F(ImagegenTest, ShapesCoverTheirPixelsWithSmoothedEdges)
{
    struct Case {
        const char* line;
        int insideX, insideY, outsideX, outsideY;
    };
    // Each shape on a 40 x 40 picture: a pixel it covers, one it leaves alone.
    for (const Case& shape : {Case{"ellipse 20 20 16 10 0 128 255 255", 20, 20, 20, 4},
                              Case{"polygon 0 128 255 255 4 36 20 4 36 36", 20, 30, 6, 6},
                              Case{"path 6 0 128 255 255 4 20 36 20", 30, 20, 20, 30},
                              Case{"tick 0 0 40 0 128 255 255", 16, 32, 36, 36},
                              Case{"cross 0 0 40 0 128 255 255", 20, 20, 20, 6},
                              Case{"arrow 0 0 40 right 0 128 255 255", 30, 20, 34, 6},
                              Case{"arrow 0 0 40 up 0 128 255 255", 20, 10, 6, 6},
                              Case{"star 20 20 18 0 128 255 255", 20, 6, 4, 36}}) {
        const Outcome run = imagegen(std::string("output s.png\nsize 40 40\n") + shape.line + "\n");
        ASSERT_EQ(run.status, 0) << run.output;
        const Picture picture = png("s.png");
        EXPECT_EQ(picture.at(shape.insideX, shape.insideY), (std::array<int, 4>{0, 128, 255, 255})) << shape.line;
        EXPECT_EQ(picture.at(shape.outsideX, shape.outsideY)[3], 0) << shape.line;
        int partial = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                partial += picture.at(x, y)[3] > 0 && picture.at(x, y)[3] < 255;
        EXPECT_GT(partial, 8) << shape.line << ": smoothed edges";
    }
}

TEST_F(ImagegenTest, AGradientShadesFromOneColourToTheOther)
{
    const Outcome run = imagegen("output g.png\nsize 8 101\ngradient 0 0 8 101 down 0 0 0 255 200 100 0 255\n"
                                 "output h.png\nsize 11 4\ngradient 0 0 11 4 across 0 0 0 0 0 0 200 255\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const Picture down = png("g.png");
    EXPECT_EQ(down.at(4, 0), (std::array<int, 4>{0, 0, 0, 255}));
    EXPECT_EQ(down.at(4, 50), (std::array<int, 4>{100, 50, 0, 255})) << "half way";
    EXPECT_EQ(down.at(4, 100), (std::array<int, 4>{200, 100, 0, 255}));
    const Picture across = png("h.png");
    EXPECT_EQ(across.at(0, 2)[3], 0);
    EXPECT_EQ(across.at(10, 2), (std::array<int, 4>{0, 0, 200, 255}));
}

TEST_F(ImagegenTest, AFigureLargerThanTheFontsPictureHasSmoothEdges)
{
    const Outcome run = imagegen("output big.png\nsize 400 400\nemoji 0 0 400 1F977\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const Picture picture = png("big.png");
    // Interpolated, the rim fades over pixels that each differ from the
    // next; a small picture scaled by repeating its pixels makes runs of
    // equal ones.
    int rim = 0, repeated = 0;
    for (int y = 100; y < 300; y += 10) {
        for (int x = 1; x < 400; ++x) {
            const std::array<int, 4> a = picture.at(x - 1, y), b = picture.at(x, y);
            const bool partial = a[3] > 0 && a[3] < 255 && b[3] > 0 && b[3] < 255;
            rim += partial;
            repeated += partial && a == b;
        }
    }
    EXPECT_GT(rim, 20);
    EXPECT_LT(repeated * 10, rim) << repeated << " of " << rim << " rim pixels repeat their neighbour";
}

TEST_F(ImagegenTest, TheSameDescriptionGivesTheSameBytes)
{
    const std::string description =
        "output a.png\nsize 48 48\npanel 2 2 44 44 8 255 182 39 255 230 150 20 255 2 80 50 10 255\n"
        "emoji 8 8 32 1FA99\ntext 24 40 10 0 0 0 255 Coin\n";
    ASSERT_EQ(imagegen(description).status, 0);
    const std::string first = bytes("a.png");
    ASSERT_EQ(imagegen(description).status, 0);
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(bytes("a.png"), first);
}

TEST_F(ImagegenTest, ASheetLineListsTheImageBeforeItAsOneFrame)
{
    const Outcome run = imagegen("output icons/big_kunai.png\nsize 12 20\nfill 1 2 3 255\n"
                                 "output icons/big_kunai.plist\n");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(png("icons/big_kunai.png").width, 12);
    std::ifstream in(m_folder.file("out/icons/big_kunai.plist"));
    const std::string sheet((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(sheet.find("<key>big_kunai</key>"), std::string::npos) << sheet;
    EXPECT_NE(sheet.find("<key>width</key><real>12</real>"), std::string::npos) << sheet;
    EXPECT_NE(sheet.find("<key>height</key><real>20</real>"), std::string::npos) << sheet;
    EXPECT_NE(sheet.find("<string>big_kunai.png</string>"), std::string::npos) << sheet;
    const Outcome lone = imagegen("output lone.plist\n");
    EXPECT_EQ(lone.status, 1);
    EXPECT_NE(lone.output.find("a sheet needs an image before it"), std::string::npos) << lone.output;
}

TEST_F(ImagegenTest, ASheetOfCutFramesListsEachFrameWhereItWasCut)
{
    const Outcome run = imagegen("output ui.png\nsize 64 32\ncut slot 0 0 32 32\ncut flag 32 8 20 24\n"
                                 "output ui.plist\n");
    ASSERT_EQ(run.status, 0) << run.output;
    std::ifstream in(m_folder.file("out/ui.plist"));
    const std::string sheet((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t flag = sheet.find("<key>flag</key>");
    ASSERT_NE(sheet.find("<key>slot</key>"), std::string::npos) << sheet;
    ASSERT_NE(flag, std::string::npos) << sheet;
    EXPECT_NE(sheet.find("<key>x</key><real>32</real>", flag), std::string::npos) << sheet;
    EXPECT_NE(sheet.find("<key>y</key><real>8</real>", flag), std::string::npos) << sheet;
    EXPECT_NE(sheet.find("<key>height</key><real>24</real>", flag), std::string::npos) << sheet;
    EXPECT_EQ(sheet.find("<key>ui</key>"), std::string::npos) << "no whole-image frame beside the cut ones";
    for (const char* bad : {"cut far 40 0 32 32", "cut slot 0 0 8 8\ncut slot 8 0 8 8"}) {
        const Outcome refused = imagegen(std::string("output ui.png\nsize 64 32\n") + bad + "\n");
        EXPECT_EQ(refused.status, 1) << bad;
    }
}

TEST_F(ImagegenTest, BadShapesAndMissingFiguresAreRefused)
{
    struct Case {
        const char* line;
        const char* says;
    };
    for (const Case& bad : {Case{"panel 0 0 10 10 2 1 2 3 4", "panel wants"},
                            Case{"emoji 0 0 16 zz", "emoji wants"},
                            Case{"emoji 0 0 16 41", "no emoji for U+0041"},
                            Case{"text 5 5 12 1 2 3", "text wants"},
                            Case{"polygon 1 2 3 255 0 0 5 5", "polygon wants"},
                            Case{"path 0 1 2 3 255 0 0 5 5", "path wants"},
                            Case{"arrow 0 0 8 sideways 1 2 3 255", "arrow wants"},
                            Case{"gradient 0 0 8 8 up 1 2 3 255 4 5 6 255", "gradient wants"}}) {
        const Outcome run = imagegen(std::string("output b.png\nsize 16 16\n") + bad.line + "\n");
        EXPECT_EQ(run.status, 1) << bad.line;
        EXPECT_NE(run.output.find(bad.says), std::string::npos) << run.output;
    }
}
