/*
 * Checks TrueType labels, which draw their whole text into one texture. The tests compare texture
 * pointers to tell whether a setter rendered again, read the text definition to see which values
 * rendering would use, and look at drawn pixels to see where the text ended up. An empty label has
 * no texture: setters then only store their values, and the next text is rendered with them. Sizes
 * are given in points and turned into pixels by the director's content scale factor.
 */
#include "gx/label_nodes/GXLabelTTF.h"

#include "tests/gx/label_nodes/LabelTest.h"

#include <algorithm>

namespace {

using namespace gx;
using gxtest::RGBA;

class LabelTTFTest : public labeltest::LabelTest {
protected:
    // The box around every pixel with some ink, GL rows from the bottom.
    struct Ink {
        // The box starts inside out, so the first ink pixel sets all four sides. With no ink right
        // and top stay -1, which is why the tests ask for right to be at least 0.
        int left = kSize, bottom = kSize, right = -1, top = -1;
    };
    // Moves the label's bottom left corner to the view's origin, so that pixel coordinates are
    // also coordinates in the label. The caller's anchor point and position are lost.
    Ink inkOf(GXLabelTTF* label)
    {
        label->setAnchorPoint(GXPoint(0, 0));
        label->setPosition(GXPoint(0, 0));
        const std::vector<RGBA> image = render(label);
        Ink ink;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                // The text is white on black, so one channel is enough; the threshold leaves out
                // the faint edge pixels of smoothed glyphs.
                if (at(image, x, y).r > 96) {
                    ink.left = std::min(ink.left, x);
                    ink.right = std::max(ink.right, x);
                    ink.bottom = std::min(ink.bottom, y);
                    ink.top = std::max(ink.top, y);
                }
            }
        }
        return ink;
    }
};

TEST_F(LabelTTFTest, DefinitionIsInPixelsOfTheContentScaleFactor)
{
    struct Case {
        float factor;
        int fontSize;
        float width, height;
    } const cases[] = {{1, 12, 30, 20}, {2, 25, 60, 40}};
    // The size is scaled before it is truncated: 12.9 × 2 = 25.8 gives 25, where truncating first
    // would give 24.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.factor);
        m_director->setContentScaleFactor(c.factor);
        GXLabelTTF* label = GXLabelTTF::create("Hi", "DejaVu Sans", 12.9f, GXSize(30, 20), kGXTextAlignmentRight,
                                               kGXVerticalTextAlignmentBottom);
        ASSERT_NE(label, nullptr);
        const gxFontDefinition definition = label->prepareTextDefinition(true);
        EXPECT_EQ(definition.m_fontSize, c.fontSize);
        EXPECT_EQ(definition.m_dimensions.width, c.width);
        EXPECT_EQ(definition.m_dimensions.height, c.height);
        EXPECT_EQ(definition.m_fontName, "DejaVu Sans");
        EXPECT_EQ(definition.m_alignment, kGXTextAlignmentRight);
        EXPECT_EQ(definition.m_vertAlignment, kGXVerticalTextAlignmentBottom);
        EXPECT_EQ(definition.m_fontFillColor[0], 255);
        EXPECT_EQ(definition.m_fontFillColor[2], 255);
        EXPECT_FALSE(definition.m_shadow.m_shadowEnabled);
        EXPECT_FALSE(definition.m_stroke.m_strokeEnabled);
        EXPECT_EQ(label->prepareTextDefinition(false).m_fontSize, 12) << "unadjusted, only truncated";
        // The texture is in pixels, the label in points.
        EXPECT_EQ(label->getTexture()->getContentSizeInPixels().width, c.width);
        // At factor 2 the texture is 60 × 40 pixels, and dividing by the factor brings the label
        // back to 30 × 20 points.
        EXPECT_EQ(label->getContentSize().width, 30);
        EXPECT_EQ(label->getContentSize().height, 20);
    }
}

TEST_F(LabelTTFTest, ThreeArgumentCreateCentresWhereInitWithStringAlignsLeft)
{
    GXLabelTTF* created = GXLabelTTF::create("a", "DejaVu Sans", 12);
    EXPECT_EQ(created->getHorizontalAlignment(), kGXTextAlignmentCenter);
    EXPECT_EQ(created->getVerticalAlignment(), kGXVerticalTextAlignmentTop);

    // Made with new, the label belongs to the test until autorelease hands it to the pool, which
    // LabelTest's TearDown pops.
    GXLabelTTF* initialised = new GXLabelTTF();
    ASSERT_TRUE(initialised->initWithString("a", "DejaVu Sans", 12));
    initialised->autorelease();
    EXPECT_EQ(initialised->getHorizontalAlignment(), kGXTextAlignmentLeft);
    EXPECT_EQ(initialised->getVerticalAlignment(), kGXVerticalTextAlignmentTop);

    GXLabelTTF* plain = GXLabelTTF::create();
    EXPECT_STREQ(plain->getString(), "");
    EXPECT_STREQ(plain->getFontName(), "Helvetica");
    EXPECT_EQ(plain->getFontSize(), 12);
    EXPECT_EQ(plain->getHorizontalAlignment(), kGXTextAlignmentLeft);
}

TEST_F(LabelTTFTest, EmptyTextHasNoTextureAndNoSize)
{
    // The cast gives both elements one type, which the braced list needs. Null is treated as empty
    // text throughout, so creation succeeds and both spellings compare equal in the setter.
    for (const char* text : {"", static_cast<const char*>(nullptr)}) {
        SCOPED_TRACE(text ? "empty" : "null");
        GXLabelTTF* label = GXLabelTTF::create(text, "DejaVu Sans", 12);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getTexture(), nullptr);
        EXPECT_TRUE(label->getContentSize().equals(GXSizeZero));
        EXPECT_STREQ(label->getString(), "");
        label->setString("");
        label->setString(nullptr);
        EXPECT_EQ(label->getTexture(), nullptr) << "an equal text renders nothing";
    }
}

TEST_F(LabelTTFTest, SettersWhileEmptyStoreWithoutRenderingAndTheNextTextUsesThem)
{
    GXLabelTTF* label = GXLabelTTF::create("", "DejaVu Sans", 12);
    label->setFontSize(20);
    label->setFontName("DejaVu Serif");
    label->setDimensions(GXSize(40, 30));
    label->setHorizontalAlignment(kGXTextAlignmentRight);
    label->setVerticalAlignment(kGXVerticalTextAlignmentCenter);
    EXPECT_EQ(label->getTexture(), nullptr);
    EXPECT_EQ(label->getFontSize(), 20);
    EXPECT_STREQ(label->getFontName(), "DejaVu Serif");
    EXPECT_TRUE(label->getDimensions().equals(GXSize(40, 30)));

    // The first text that is not empty renders with everything stored above. The content size is
    // the 40 × 30 box, not the extent of the one letter.
    label->setString("x");
    ASSERT_NE(label->getTexture(), nullptr);
    EXPECT_TRUE(label->getContentSize().equals(GXSize(40, 30)));
    const gxFontDefinition definition = label->prepareTextDefinition(true);
    EXPECT_EQ(definition.m_fontSize, 20);
    EXPECT_EQ(definition.m_alignment, kGXTextAlignmentRight);
    EXPECT_EQ(definition.m_vertAlignment, kGXVerticalTextAlignmentCenter);
}

TEST_F(LabelTTFTest, OnlyAChangeRendersAgain)
{
    GXLabelTTF* label = GXLabelTTF::create("abc", "DejaVu Sans", 12);
    GXTexture2D* first = label->getTexture();
    ASSERT_NE(first, nullptr);
    // These are the values the label already has, including the ones create filled in: no
    // dimensions, centred, top.
    label->setString("abc");
    label->setFontSize(12);
    label->setFontName("DejaVu Sans");
    label->setDimensions(GXSizeZero);
    label->setHorizontalAlignment(kGXTextAlignmentCenter);
    label->setVerticalAlignment(kGXVerticalTextAlignmentTop);
    EXPECT_EQ(label->getTexture(), first) << "equal values render nothing";

    struct Change {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*apply)(GXLabelTTF*);
    } const changes[] = {
        {"text", [](GXLabelTTF* l) { l->setString("abd"); }},
        {"font size", [](GXLabelTTF* l) { l->setFontSize(14); }},
        {"font name", [](GXLabelTTF* l) { l->setFontName("DejaVu Serif"); }},
        {"dimensions", [](GXLabelTTF* l) { l->setDimensions(GXSize(50, 0)); }},
        {"horizontal alignment", [](GXLabelTTF* l) { l->setHorizontalAlignment(kGXTextAlignmentLeft); }},
        {"vertical alignment", [](GXLabelTTF* l) { l->setVerticalAlignment(kGXVerticalTextAlignmentBottom); }},
    };
    // The changes pile up on one label, so each is compared with the texture from just before it
    // and has to differ from the values left by the rows above.
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        GXTexture2D* before = label->getTexture();
        change.apply(label);
        EXPECT_NE(label->getTexture(), before);
    }

    label->setString("");
    EXPECT_STREQ(label->getString(), "");
    EXPECT_TRUE(label->getContentSize().equals(GXSizeZero)) << "an emptied label takes no room";
}

TEST_F(LabelTTFTest, InvalidUtf8IsShownWithReplacementsAndSaidOnceWithoutTheText)
{
    // Creation with an empty text has nothing to report, so the captured log comes from setString
    // alone.
    GXLabelTTF* label = GXLabelTTF::create("", "DejaVu Sans", 24);
    ASSERT_NE(label, nullptr);
    // Five letters and one byte make the 6 in the message; 0xFF can never occur in UTF-8, so it is
    // one invalid sequence by itself.
    const std::string nick = "Tavro\xFF";
    const std::string log = captured([&] { label->setString(nick.c_str()); });
    EXPECT_EQ(log, "GX: a label's text of 6 bytes is not valid UTF-8; its 1 invalid sequence(s) show as U+FFFD\n");
    EXPECT_EQ(log.find("Tavro"), std::string::npos) << "a nick never reaches the log";
    EXPECT_GT(label->getContentSize().width, 0) << "the valid characters are drawn";
    const Ink ink = inkOf(label);
    EXPECT_GE(ink.right, 0);
    EXPECT_STREQ(label->getString(), nick.c_str()) << "the text is kept as given";

    EXPECT_EQ(captured([&] { label->setString(nick.c_str()); }), "") << "the same text is not said again";
    // The new size does render the invalid text again, but the message belongs to setting a text,
    // not to rendering it.
    EXPECT_EQ(captured([&] { label->setFontSize(20); }), "") << "rendering it again says nothing";
    EXPECT_EQ(captured([&] { label->setString("Tavro"); }), "");
}

TEST_F(LabelTTFTest, InkOfAlignedTextSitsWhereTheAlignmentPutsIt)
{
    struct Case {
        GXTextAlignment horizontal;
        GXVerticalTextAlignment vertical;
        const char* where;
    } const cases[] = {
        {kGXTextAlignmentLeft, kGXVerticalTextAlignmentTop, "left top"},
        {kGXTextAlignmentCenter, kGXVerticalTextAlignmentCenter, "centre centre"},
        {kGXTextAlignmentRight, kGXVerticalTextAlignmentBottom, "right bottom"},
        {kGXTextAlignmentLeft, kGXVerticalTextAlignmentBottom, "left bottom"},
        {kGXTextAlignmentRight, kGXVerticalTextAlignmentTop, "right top"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // The 60 × 40 box fits in the 64 × 64 view, so no ink is cut off at the view's edge.
        GXLabelTTF* label = GXLabelTTF::create("IH", "DejaVu Sans", 12, GXSize(60, 40), c.horizontal, c.vertical);
        const Ink ink = inkOf(label);
        ASSERT_GE(ink.right, 0) << "the text shows";
        const int middleX = (ink.left + ink.right) / 2;
        const int middleY = (ink.bottom + ink.top) / 2;
        // Left and right are mirror images: the ink starts within 6 pixels of its side and stays
        // in its own half of the 60. Centred text may be 3 pixels off the middle at 30.
        switch (c.horizontal) {
        case kGXTextAlignmentLeft:
            EXPECT_LT(ink.left, 6);
            EXPECT_LT(ink.right, 30);
            break;
        case kGXTextAlignmentCenter:
            EXPECT_NEAR(middleX, 30, 3);
            break;
        case kGXTextAlignmentRight:
            EXPECT_GT(ink.right, 53);
            EXPECT_GT(ink.left, 30);
            break;
        }
        // Rows count from the bottom, so top alignment means large values: all ink above 20, the
        // middle of the 40 rows. Centring gets some play because a line's box also has room for
        // parts that these capitals do not fill.
        switch (c.vertical) {
        case kGXVerticalTextAlignmentTop:
            EXPECT_GT(ink.top, 30);
            EXPECT_GT(ink.bottom, 20);
            break;
        case kGXVerticalTextAlignmentCenter:
            EXPECT_NEAR(middleY, 20, 3);
            break;
        case kGXVerticalTextAlignmentBottom:
            EXPECT_LT(ink.bottom, 8);
            EXPECT_LT(ink.top, 20);
            break;
        }
        // A box 40 high covers rows 0 to 39.
        EXPECT_LE(ink.top, 39) << "nothing outside the box";
    }
}

}  // namespace
