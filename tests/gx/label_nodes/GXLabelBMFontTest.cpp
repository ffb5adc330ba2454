/*
 * Checks bitmap-font labels from creation to drawn pixels, through their child sprites, content
 * sizes and texture rectangles. A glyph's tag is its character's index in the decoded text, so a
 * line feed or a character the font lacks still uses up an index. Expected positions are glyph
 * centres in points, measured from the label's bottom left and worked out from the font's
 * advances, offsets and kerning. Where a rectangle is expected, it is looked up in the loaded font
 * configuration instead of being written out as numbers.
 */
#include "gx/label_nodes/GXLabelBMFont.h"

#include "gx/GXDirector.h"
#include "gx/label_nodes/GXBMFontConfiguration.h"
#include "gx/layers_scenes_transitions_nodes/GXLayerRGBA.h"
#include "gx/textures/GXTextureCache.h"
#include "tests/gx/label_nodes/BMFontLabels.h"
#include "tests/gx/label_nodes/LabelTest.h"

namespace {

using namespace gx;
using gxtest::RGBA;
using labeltest::InspectedLabel;

class LabelBMFontTest : public labeltest::LabelTest {};

TEST_F(LabelBMFontTest, CreationNeedsAFontThatLoads)
{
    InspectedLabel* label = InspectedLabel::create("01", "blocks.fnt");
    ASSERT_NE(label, nullptr);
    EXPECT_STREQ(label->getFntFile(), "blocks.fnt");
    EXPECT_TRUE(label->getAnchorPoint().equals(GXPoint(0.5f, 0.5f)));
    // The pointers match only if the label took its page from the shared cache under this same
    // full path.
    EXPECT_EQ(label->getTexture(), GXTextureCache::sharedTextureCache()->addImage(fixture("blocks.png").c_str()));
    EXPECT_EQ(GXLabelBMFont::create("01", "missing.fnt"), nullptr);

    // A label made without arguments is valid but has no font, so it stores its text and has
    // nothing to lay out.
    GXLabelBMFont* empty = GXLabelBMFont::create();
    ASSERT_NE(empty, nullptr);
    EXPECT_STREQ(empty->getString(), "");
    EXPECT_STREQ(empty->getFntFile(), "");
    empty->setString("01");
    EXPECT_EQ(empty->getChildrenCount(), 0u) << "no font, no glyphs";
    EXPECT_STREQ(empty->getString(), "01");

    // A null text counts as an empty one, both at creation and in the setter.
    GXLabelBMFont* nullText = GXLabelBMFont::create(nullptr, "blocks.fnt");
    ASSERT_NE(nullText, nullptr);
    EXPECT_STREQ(nullText->getString(), "");
    nullText->setString(nullptr);
    EXPECT_TRUE(nullText->getContentSize().equals(GXSizeZero));
}

TEST_F(LabelBMFontTest, GlyphSpritesAreTaggedByIndexAndReused)
{
    InspectedLabel* label = InspectedLabel::create("01", "blocks.fnt");
    GXSprite* first = label->glyph(0);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(label->glyph(1), nullptr);
    EXPECT_EQ(label->getContentSize().width, 20);
    EXPECT_EQ(label->getContentSize().height, 20);

    // The shorter text reuses the sprite at index 0 and hides the one at index 1 instead of
    // removing it, so the child count does not tell how long the text is.
    label->setString("2");
    EXPECT_EQ(label->getChildrenCount(), 2u) << "children only grow";
    EXPECT_EQ(label->glyph(0), first) << "reused";
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(label->glyph(1)->isVisible());
    // '0' and '2' are blocks of the same size, so only the texture rectangle shows that the reused
    // sprite changed its digit.
    const gxBMFontDef* two = FNTConfigLoadFile("blocks.fnt")->fontDefForCharacter('2');
    EXPECT_TRUE(first->getTextureRect().equals(two->rect)) << "showing the new digit";
    EXPECT_EQ(label->getContentSize().width, 10);
    EXPECT_EQ(label->getZOrder(), 0);
    EXPECT_EQ(first->getZOrder(), 0);
    // A glyph's z order follows its index in the text.
    EXPECT_EQ(label->glyph(1)->getZOrder(), 1);
}

TEST_F(LabelBMFontTest, AnInvalidSequenceTakesNoValidCharacterWithIt)
{
    InspectedLabel* label = nullptr;
    // 0xC3 promises a second byte that '1' is not.
    const std::string log = captured([&] { label = InspectedLabel::create("0\xC3" "1", "blocks.fnt"); });
    ASSERT_NE(label, nullptr) << log;
    EXPECT_EQ(log, "GX: a label's text of 3 bytes is not valid UTF-8; its 1 invalid sequence(s) show as U+FFFD\n");
    const gxBMFontDef* one = FNTConfigLoadFile("blocks.fnt")->fontDefForCharacter('1');
    // Indices count decoded characters: '0' is 0, the replacement character 1 and '1' is 2. A
    // decoder that took the '1' as the promised second byte would leave nothing at 2.
    ASSERT_NE(label->glyph(2), nullptr) << "the '1' after the replaced byte is drawn";
    EXPECT_TRUE(label->glyph(2)->getTextureRect().equals(one->rect));
    // The literal is in two pieces because a hex escape takes every hex digit after it, so the '1'
    // would otherwise join the C3.
    EXPECT_STREQ(label->getString(), "0\xC3" "1");
    EXPECT_EQ(captured([&] { label->setString("0\xC3" "1"); }), "") << "the same text is not said again";
}

TEST_F(LabelBMFontTest, LinesStackDownFromTheTop)
{
    struct Case {
        const char* text;
        float height;
    } const cases[] = {{"A\nB", 40}, {"A\n", 20}, {"A\n\nB", 60}, {"A", 20}};
    // A line feed that ends the text adds no line, so "A\n" is 20 high, while "A\n\nB" counts its
    // empty middle line and is 60. The top glyph's centre lies half a line below the top, at 50 in
    // that case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        InspectedLabel* label = InspectedLabel::create(c.text, "blocks.fnt");
        EXPECT_EQ(label->getContentSize().height, c.height);
        EXPECT_EQ(label->glyph(0)->getPosition().y, c.height - 10) << "the first letter on the top line";
    }
    InspectedLabel* two = InspectedLabel::create("A\nB", "blocks.fnt");
    EXPECT_EQ(two->glyph(2)->getPosition().y, 10);
    // The line feed does not reset the previous character, so the A-B pair still applies and B's
    // centre moves from 5 to 2.
    EXPECT_EQ(two->glyph(2)->getPosition().x, 5 + (-3)) << "kerning across the line break";
    EXPECT_EQ(two->getChildrenCount(), 2u) << "a line feed gets no sprite";
}

TEST_F(LabelBMFontTest, KerningOffsetsAndWidths)
{
    struct Case {
        const char* text;
        int tag;
        float x, y;
        float width;
    } const cases[] = {
        {"AB", 1, 15 - 3, 10, 17},
        {"BA", 1, 15 + 4, 10, 24},
        {"A?B", 2, 15 - 3, 10, 17},  // the missing '?' takes no room
        {"A??", 0, 5, 10, 10},
        {".", 0, 3 + 2, 20 - 12 - 2, 10},
        {"W", 0, 15, 10, 30},  // wider than its advance
        {"0W", 1, 10 + 15, 10, 40},
    };
    // For "AB" the pen stands at 10 after the A, B's centre would be 15, and kerning of -3 makes
    // it 12 and the width 17. In "A?B" the pair still kerns across the missing character, but B
    // keeps index 2. The '.' is 4 × 4 at offset (3, 12), which puts its centre at x 3 + 2 and y 20
    // - 12 - 2 = 6. A last glyph wider than its advance widens the label: "0W" is 10 + 30 = 40,
    // not 10 + 20.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        InspectedLabel* label = InspectedLabel::create(c.text, "blocks.fnt");
        ASSERT_NE(label->glyph(c.tag), nullptr);
        EXPECT_EQ(label->glyph(c.tag)->getPosition().x, c.x);
        EXPECT_EQ(label->glyph(c.tag)->getPosition().y, c.y);
        EXPECT_EQ(label->getContentSize().width, c.width);
    }
    // Kerning is a matter of the font alone, so an empty label can answer; a pair without an entry
    // gives 0.
    InspectedLabel* label = InspectedLabel::create("", "blocks.fnt");
    EXPECT_EQ(label->kerningAmountForFirst('A', 'B'), -3);
    EXPECT_EQ(label->kerningAmountForFirst('B', 'B'), 0);
}

TEST_F(LabelBMFontTest, PositionsAndRectanglesAreInPointsOfTheContentScale)
{
    // The factor is set before the label is made, so its layout uses it. Font values are pixels
    // and are halved: a 10 × 20 block becomes 5 × 10 points, and the second glyph's centre is 5 +
    // 2.5 = 7.5.
    m_director->setContentScaleFactor(2);
    InspectedLabel* label = InspectedLabel::create("01", "blocks.fnt");
    const gxBMFontDef* one = FNTConfigLoadFile("blocks.fnt")->fontDefForCharacter('1');
    const GXRect rect = label->glyph(1)->getTextureRect();
    EXPECT_EQ(rect.origin.x, one->rect.origin.x / 2);
    EXPECT_EQ(rect.size.width, 5);
    EXPECT_EQ(label->glyph(1)->getPosition().x, 7.5f);
    EXPECT_EQ(label->glyph(1)->getPosition().y, 5);
    EXPECT_TRUE(label->getContentSize().equals(GXSize(10, 10)));

    m_director->setContentScaleFactor(1);
    GXLabelBMFont* moved = GXLabelBMFont::create("0", "blocks.fnt", -1, kGXTextAlignmentLeft, GXPoint(3, 4));
    const GXRect shifted = static_cast<GXSprite*>(moved->getChildByTag(0))->getTextureRect();
    const gxBMFontDef* zero = FNTConfigLoadFile("blocks.fnt")->fontDefForCharacter('0');
    EXPECT_EQ(shifted.origin.x, zero->rect.origin.x + 3) << "the image offset moves the rectangle";
    EXPECT_EQ(shifted.origin.y, zero->rect.origin.y + 4);
}

TEST_F(LabelBMFontTest, AllGlyphsDrawInOneCallAtTheirPlaces)
{
    GXLabelBMFont* label = GXLabelBMFont::create("012", "blocks.fnt");
    label->setPosition(GXPoint(32, 32));  // the text spans (17, 22) to (47, 42)
    // The extra root keeps the label at its own position in the view, and lets it be taken out
    // again for the second picture.
    GXNode* root = GXNode::create();
    root->addChild(label);
    const std::vector<RGBA> image = render(root);
    const RGBA black = {0, 0, 0, 255};
    struct Probe {
        int x, y;
        RGBA colour;
    } const probes[] = {
        {22, 32, {255, 0, 0, 255}}, {18, 23, {255, 0, 0, 255}}, {32, 32, {0, 255, 0, 255}},
        {42, 41, {0, 0, 255, 255}}, {46, 23, {0, 0, 255, 255}}, {15, 32, black},
        {49, 32, black},           {32, 20, black},            {32, 44, black},
    };
    // The probes lie inside the blocks, some one pixel from an edge, and two pixels outside the
    // text on each side. The tolerance allows for small rounding in the drawn colours.
    for (const Probe& p : probes)
        EXPECT_TRUE(gxtest::near(at(image, p.x, p.y), p.colour, 2)) << p.x << "," << p.y << ": " << at(image, p.x, p.y);

    // The counter is cleared after the frame, so it counts this one visit: three glyphs, one draw.
    g_uNumberOfDraws = 0;
    label->visit();
    EXPECT_EQ(g_uNumberOfDraws, 1u);

    label->setString("0");  // the label shrinks around its one glyph at (27, 22)..(37, 42)
    // Removal drops the root's reference, so the label is retained until render has given it to a
    // new scene. It has to leave its parent first, because render adds it as a child.
    label->retain();
    label->removeFromParentAndCleanup(false);
    const std::vector<RGBA> shorter = render(label);
    label->release();
    // The position is still (32, 32), so the red block now covers the middle, and 22 and 42,
    // coloured before, are black.
    EXPECT_TRUE(gxtest::near(at(shorter, 32, 32), {255, 0, 0, 255}, 2)) << at(shorter, 32, 32);
    EXPECT_TRUE(gxtest::near(at(shorter, 42, 32), black, 2)) << "hidden glyphs draw nothing";
    EXPECT_TRUE(gxtest::near(at(shorter, 22, 32), black, 2));
}

TEST_F(LabelBMFontTest, AnEqualAnchorPointLaysNothingOutAgain)
{
    InspectedLabel* label = InspectedLabel::create("0", "blocks.fnt");
    // The odd position is a marker: a new layout would put the glyph back at 5.
    label->glyph(0)->setPosition(GXPoint(99, 99));
    label->setAnchorPoint(GXPoint(0.5f, 0.5f));
    EXPECT_EQ(label->glyph(0)->getPosition().x, 99);
    label->setAnchorPoint(GXPoint(0, 0));
    EXPECT_EQ(label->glyph(0)->getPosition().x, 5);
    EXPECT_TRUE(label->getAnchorPoint().equals(GXPoint(0, 0)));
}

TEST_F(LabelBMFontTest, ColourAndOpacityReachEveryGlyphButTheLabelSaysItDoesNotCascade)
{
    InspectedLabel* label = InspectedLabel::create("01", "blocks.fnt");
    // The setters do store the flags, although the getters answer false; the parent's colour
    // further down reaches the label only while the colour flag is on.
    label->setCascadeColorEnabled(true);
    label->setCascadeOpacityEnabled(true);
    EXPECT_FALSE(label->isCascadeColorEnabled());
    EXPECT_FALSE(label->isCascadeOpacityEnabled());

    label->setColor(gxc3(100, 150, 200));
    label->setOpacity(128);
    EXPECT_EQ(label->getColor().g, 150);
    EXPECT_EQ(label->glyph(1)->getDisplayedColor().b, 200);
    EXPECT_EQ(label->glyph(1)->getDisplayedOpacity(), 128);

    label->setString("012");
    EXPECT_EQ(label->glyph(2)->getDisplayedColor().r, 100) << "a new glyph takes the label's colour";
    EXPECT_EQ(label->glyph(2)->getDisplayedOpacity(), 128);

    label->glyph(0)->setColor(gxc3(255, 255, 255));
    EXPECT_EQ(label->glyph(0)->getDisplayedColor().r, 255) << "a glyph's own setter keeps its value";

    // Inside a cascading parent the label's displayed colour is the product.
    GXLayerRGBA* parent = GXLayerRGBA::create();
    parent->setCascadeColorEnabled(true);
    parent->setColor(gxc3(128, 255, 255));
    parent->addChild(label);
    // The displayed red is 200 × 128 / 255, cut to 100, and it goes on to the glyphs.
    label->setColor(gxc3(200, 200, 200));
    EXPECT_EQ(label->getDisplayedColor().r, 100);
    EXPECT_EQ(label->glyph(1)->getDisplayedColor().r, 100);
    label->setCascadeColorEnabled(false);
    // The same colour is set again so that the displayed one is worked out with the flag now off.
    label->setColor(gxc3(200, 200, 200));
    EXPECT_EQ(label->getDisplayedColor().r, 200) << "without the flag the parent is not asked";

    // Flipping the current value keeps the check from passing on a default that both sides share.
    label->setOpacityModifyRGB(!label->isOpacityModifyRGB());
    EXPECT_EQ(label->glyph(0)->isOpacityModifyRGB(), label->isOpacityModifyRGB());
}

TEST_F(LabelBMFontTest, SwitchingTheFontPlacesTheTextAgain)
{
    InspectedLabel* label = InspectedLabel::create("01", "blocks.fnt");
    GXTexture2D* blocks = label->getTexture();
    label->setFntFile("plain.fnt");
    EXPECT_STREQ(label->getFntFile(), "plain.fnt");
    EXPECT_NE(label->getTexture(), blocks);
    // The plain glyphs are 8 × 10, so two make 16 × 10 and the second has its centre at 8 + 4 =
    // 12.
    EXPECT_TRUE(label->getContentSize().equals(GXSize(16, 10)));
    EXPECT_EQ(label->glyph(1)->getPosition().x, 12);

    GXBMFontConfiguration* plain = label->getConfiguration();
    // A font that does not load, a null name and the current name all leave the label as it was.
    // The cast gives the list one element type, without which it would not compile.
    for (const char* unchanged : {"missing.fnt", static_cast<const char*>(nullptr), "plain.fnt"}) {
        SCOPED_TRACE(unchanged ? unchanged : "null");
        label->setFntFile(unchanged);
        EXPECT_STREQ(label->getFntFile(), "plain.fnt");
        EXPECT_EQ(label->getConfiguration(), plain);
        EXPECT_TRUE(label->getContentSize().equals(GXSize(16, 10)));
    }
    // Placing "10" after the purge needs the font data again, and it has to come from the label's
    // own reference.
    GXLabelBMFont::purgeCachedData();
    label->setString("10");
    EXPECT_EQ(label->glyph(1)->getPosition().x, 12) << "the label keeps its configuration through a purge";
}

}  // namespace
