// Line breaking and alignment of bitmap-font labels, on the blocks font:
// 'a' is 10 wide and advances 10, ' ' is empty and advances 10.
#include "gx/label_nodes/GXLabelBMFont.h"

#include "tests/gx/label_nodes/BMFontLabels.h"
#include "tests/gx/label_nodes/LabelTest.h"

namespace {

using namespace gx;
using labeltest::InspectedLabel;

class LabelBMFontLayoutTest : public labeltest::LabelTest {};

TEST_F(LabelBMFontLayoutTest, LinesBreakAtTheWidthLimit)
{
    struct Case {
        const char* name;
        const char* text;
        // Zero and negative widths both mean no limit. The row at -1 keeps its doubled and closing
        // line feeds, which the rows at 100 lose.
        float width;
        bool withoutSpace;
        float scale;
        const char* shown;  // line feeds as '|'
    } const cases[] = {
        {"an overflowing word moves whole", "aaaa aaaa aaa", 100, false, 1, "aaaa aaaa|aaa"},
        {"spaces ending the broken line go", "aaaa   aaaaaaa", 100, false, 1, "aaaa|aaaaaaa"},
        {"a word longer than the line stays", "aaaaaaaaaaaa", 100, false, 1, "aaaaaaaaaaaa"},
        {"the long word moves to its own line", "aa aaaaaaaaaaaa", 100, false, 1, "aa|aaaaaaaaaaaa"},
        {"inside words: before the first glyph past the limit", "aaaaaaaaaaaa", 100, true, 1, "aaaaaaaaaa|aa"},
        {"inside words after a space", "aa aaaaaaaaaaaa", 100, true, 1, "aa aaaaaaa|aaaaa"},
        {"a text that fits is left alone", "aaaa aaaa", 100, false, 1, "aaaa aaaa"},
        {"line feeds stay", "aa\naa", 100, false, 1, "aa|aa"},
        {"two line feeds become one", "aa\n\naa", 100, false, 1, "aa|aa"},
        {"a line feed ending the text is dropped", "aa\n", 100, false, 1, "aa"},
        {"a line feed starting the text stays", "\naa", 100, false, 1, "|aa"},
        {"the limit is tested on scaled positions", "aaaa aaaa aaa", 100, false, 2, "aaaa|aaaa|aaa"},
        {"no limit: nothing breaks", "aaaa aaaa aaa aaaa", 0, false, 1, "aaaa aaaa aaa aaaa"},
        {"no limit keeps empty lines", "aa\n\naa\n", -1, false, 1, "aa||aa|"},
        {"a glyph wider than the limit stays on its line", "aa", 5, true, 1, "a|a"},
        {"a character the font lacks takes no room", "a?a", 100, false, 1, "a?a"},
        {"and stays in its word", "aaaa aaaa?aaa", 100, false, 1, "aaaa|aaaa?aaa"},
    };
    // At ten units a character "aaaa aaaa" ends at 90 and the next word would end at 130, past
    // 100, so it moves down whole. At scale 2 the first word ends at 80 and the second at 180, so
    // each word gets its own line. A glyph ending exactly at 100 still fits.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InspectedLabel* label = InspectedLabel::create("", "blocks.fnt", c.width);
        label->setLineBreakWithoutSpace(c.withoutSpace);
        label->setScale(c.scale);
        // The text goes in last, so the layout being checked runs with the break mode and scale
        // already set.
        label->setString(c.text);
        EXPECT_EQ(label->displayed(), c.shown);
        EXPECT_STREQ(label->getString(), c.text) << "the text as set, unbroken";
    }
}

TEST_F(LabelBMFontLayoutTest, BrokenLinesAreLaidOutAgain)
{
    InspectedLabel* label = InspectedLabel::create("aaaa aaaa aaa", "blocks.fnt", 100);
    // The widest line, "aaaa aaaa", is 9 × 10 = 90, and two lines of 20 make 40.
    EXPECT_TRUE(label->getContentSize().equals(GXSize(90, 40)));
    // Glyphs are fetched by index in the text: 4 + 1 + 4 + 1 puts the third word's first letter at
    // 10. Positions are glyph centres, with y counted up from the label's bottom.
    EXPECT_EQ(label->glyph(10)->getPosition().x, 5) << "the moved word starts its line";
    EXPECT_EQ(label->glyph(10)->getPosition().y, 10);
    EXPECT_EQ(label->glyph(0)->getPosition().y, 30);
    EXPECT_FALSE(label->glyph(9)->isVisible()) << "the space became the line feed";

    label->setWidth(0);
    EXPECT_EQ(label->displayed(), "aaaa aaaa aaa") << "no limit lays out the text as set";
    EXPECT_TRUE(label->getContentSize().equals(GXSize(130, 20)));
}

TEST_F(LabelBMFontLayoutTest, GlyphsLeftHiddenByEarlierTextsDoNotShiftTheWalk)
{
    const char* texts[] = {"aa\naa", "a?a aa", "aa aaaaaaaaaaaa"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        InspectedLabel* fresh = InspectedLabel::create(text, "blocks.fnt", 100);
        // The long first text leaves sprites at indices where a later text has nothing to draw,
        // such as 2 in "aa\naa" and 1 in "a?a aa".
        InspectedLabel* reused = InspectedLabel::create("aaaaaaaaaaaaaaaaaaa", "blocks.fnt", 100);
        reused->setString(text);
        EXPECT_EQ(reused->displayed(), fresh->displayed());
    }
}

TEST_F(LabelBMFontLayoutTest, AlignmentShiftsEachLineByItsShortfall)
{
    struct Case {
        GXTextAlignment alignment;
        float firstLineX, secondLineX;
    } const cases[] = {
        {kGXTextAlignmentLeft, 5, 5},
        {kGXTextAlignmentCenter, 5, 5 + 30},
        {kGXTextAlignmentRight, 5, 5 + 60},
    };
    // The lines are 90 and 30 wide, so the second falls short by 60: centring moves it 30, right
    // alignment 60. The shortfall is measured from the widest line, not from the limit of 100,
    // which would shift the first line too.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alignment);
        InspectedLabel* label = InspectedLabel::create("aaaa aaaa aaa", "blocks.fnt", 100, c.alignment);
        EXPECT_EQ(label->glyph(0)->getPosition().x, c.firstLineX) << "a line as wide as the label stays";
        EXPECT_EQ(label->glyph(10)->getPosition().x, c.secondLineX);
    }
}

TEST_F(LabelBMFontLayoutTest, AligningAgainMovesNothingFurther)
{
    InspectedLabel* label = InspectedLabel::create("0\n00", "blocks.fnt", -1, kGXTextAlignmentCenter);
    EXPECT_EQ(label->glyph(0)->getPosition().x, 10);
    EXPECT_EQ(label->glyph(2)->getPosition().x, 5);
    // A shift added on top of the last one would put the first glyph at 15.
    label->setScale(1);
    label->setAlignment(kGXTextAlignmentCenter);
    label->setAnchorPoint(GXPoint(0, 0));
    EXPECT_EQ(label->glyph(0)->getPosition().x, 10);
    EXPECT_EQ(label->glyph(2)->getPosition().x, 5);
    label->setAlignment(kGXTextAlignmentLeft);
    EXPECT_EQ(label->glyph(0)->getPosition().x, 5);
}

}  // namespace
