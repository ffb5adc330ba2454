// The button's defaults, per-state tables, layout and zoom.
#include "extensions/GUI/GXControlExtension/GXControlButton.h"
#include "extensions/GUI/GXControlExtension/GXScale9Sprite.h"
#include "gx/actions/GXAction.h"
#include "gx/cocoa/GXString.h"
#include "gx/label_nodes/GXLabelBMFont.h"
#include "gx/label_nodes/GXLabelTTF.h"
#include "gx/sprite_nodes/GXSpriteFrame.h"
#include "gx/textures/GXTextureCache.h"
#include "tests/extensions/GUI/GXControlExtension/ControlTest.h"

#include <cstdio>
#include <cstring>

namespace controltest {
namespace {

using gx::GXPoint;
using gx::GXSize;
using gx::GXString;
using namespace gx::extension;

// Builds the button most tests share, a 40 x 20 "OK" label on the normal background, and captures
// what a call prints. The sizes expected below are worked out from that label and the default
// margins.
class ControlButtonTest : public ControlTest {
protected:
    GXScale9Sprite* background(const char* name = "normal.png")
    {
        return GXScale9Sprite::create(fixture(name).c_str());
    }
    // "OK" in a 40 x 20 label.
    GXControlButton* okButton()
    {
        FixedLabel* label = FixedLabel::create(40, 20);
        label->setString("OK");
        GXControlButton* button = GXControlButton::create(label, background());
        // In the scene, its zoom actions end with it.
        scene->addChild(button);
        return button;
    }
    // Standard output of the call, as lines.
    Log output(const std::function<void()>& call)
    {
        // Flushing before the capture keeps earlier buffered text out of it; the flush after the
        // call pushes the call's own text in before the capture is read.
        std::fflush(stdout);
        testing::internal::CaptureStdout();
        call();
        std::fflush(stdout);
        const std::string text = testing::internal::GetCapturedStdout();
        Log lines;
        size_t start = 0;
        while (start < text.size()) {
            size_t end = text.find('\n', start);
            // For a last line without a newline, end is npos and the length is larger than what
            // remains, so substr takes the rest. "a\nb" gives "a" and "b"; a final newline adds no
            // empty line.
            lines.push_back(text.substr(start, end - start));
            start = end == std::string::npos ? text.size() : end + 1;
        }
        return lines;
    }
};

// Checks three ways of creating a button. The margins of 8 across and 2 down are the ones the
// layout tests add on each side of the title.
TEST_F(ControlButtonTest, CreateGivesTheDefaults)
{
    GXControlButton* button = GXControlButton::create();
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->getZoomOnTouchDown());
    EXPECT_EQ(button->getVerticalMargin(), 2);
    EXPECT_EQ(button->getHorizontalOrigin(), 8);
    EXPECT_FALSE(button->getLongClick());
    EXPECT_FLOAT_EQ(button->getClickFrequency(), 0.5f);
    EXPECT_TRUE(button->doesAdjustBackgroundImage());
    EXPECT_TRUE(button->getAnchorPoint().equals(GXPoint(0.5f, 0.5f)));
    EXPECT_FALSE(button->isIgnoreAnchorPointForPosition());
    EXPECT_TRUE(button->isTouchEnabled());
    EXPECT_TRUE(button->isOpacityModifyRGB());
    EXPECT_FALSE(button->isPushed());
    gx::GXLabelTTF* label = dynamic_cast<gx::GXLabelTTF*>(button->getTitleLabel());
    ASSERT_TRUE(label);
    EXPECT_STREQ(label->getFontName(), "Helvetica");
    EXPECT_FLOAT_EQ(label->getFontSize(), 12);
    EXPECT_STREQ(label->getString(), "");
    EXPECT_STREQ(button->getCurrentTitle()->getCString(), "");
    ASSERT_TRUE(button->getBackgroundSprite());
    EXPECT_EQ(button->getBackgroundSprite()->getImage(), nullptr) << "an empty background";
    EXPECT_TRUE(button->getPreferredSize().equals(gx::GXSizeZero));

    GXControlButton* titled = GXControlButton::create("Go", "Arial", 20);
    ASSERT_TRUE(titled);
    EXPECT_STREQ(titled->getTitleForState(GXControlStateNormal)->getCString(), "Go");
    GXControlButton* framed = GXControlButton::create(background());
    ASSERT_TRUE(framed);
    // A button made from a background alone gets a title label of Arial 30, unlike the Helvetica
    // 12 of the button made without arguments.
    EXPECT_FLOAT_EQ(static_cast<gx::GXLabelTTF*>(framed->getTitleLabel())->getFontSize(), 30);
    EXPECT_STREQ(static_cast<gx::GXLabelTTF*>(framed->getTitleLabel())->getFontName(), "Arial");
}

// Each refused call must return null and print one line, which makes four: no background, no
// label, a plain node that can neither show text nor take a colour, and no background for the
// one-argument form.
TEST_F(ControlButtonTest, UnfitLabelsAndMissingBackgroundsMakeNoButton)
{
    Log lines = output([&] {
        EXPECT_EQ(GXControlButton::create(FixedLabel::create(1, 1), nullptr), nullptr);
        EXPECT_EQ(GXControlButton::create(nullptr, background()), nullptr);
        EXPECT_EQ(GXControlButton::create(gx::GXNode::create(), background()), nullptr) << "no text, no colour";
        EXPECT_EQ(GXControlButton::create(static_cast<GXScale9Sprite*>(nullptr)), nullptr);
    });
    EXPECT_EQ(lines.size(), 4u);
}

// The margins count on both sides: 40 + 2 * 8 = 56 wide and 20 + 2 * 2 = 24 high, with the title
// at half of that, (28, 12).
TEST_F(ControlButtonTest, TheBackgroundFitsTheTitleWithItsMargins)
{
    GXControlButton* button = okButton();
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->getBackgroundSprite()->getContentSize().equals(GXSize(56, 24)));
    EXPECT_TRUE(button->getContentSize().equals(GXSize(56, 24)));
    EXPECT_STREQ(button->getCurrentTitle()->getCString(), "OK");
    EXPECT_TRUE(button->getTitleLabel()->getPosition().equals(GXPoint(28, 12))) << "centred";
    EXPECT_TRUE(button->getTitleLabel()->isVisible());
    EXPECT_TRUE(button->getBackgroundSprite()->isVisible());

    // The new margins take effect at once, without a layout call from the test: 40 + 2 * 2 = 44
    // and 20 + 2 * 1 = 22.
    button->setMargins(2, 1);
    EXPECT_TRUE(button->getContentSize().equals(GXSize(44, 22)));
}

// A preferred size replaces fitting to the title and must reach backgrounds that are not currently
// shown, so that a change of state keeps the button's size.
TEST_F(ControlButtonTest, APreferredSizeGoesToEveryBackground)
{
    GXControlButton* button = okButton();
    GXScale9Sprite* highlighted = background("highlighted.png");
    button->setBackgroundSpriteForState(highlighted, GXControlStateHighlighted);
    button->setPreferredSize(GXSize(200, 60));
    EXPECT_FALSE(button->doesAdjustBackgroundImage());
    EXPECT_TRUE(button->getBackgroundSprite()->getPreferredSize().equals(GXSize(200, 60)));
    EXPECT_TRUE(highlighted->getPreferredSize().equals(GXSize(200, 60)));
    EXPECT_TRUE(button->getContentSize().equals(GXSize(200, 60)));

    // A background added later gets the size too.
    GXScale9Sprite* disabled = background();
    button->setBackgroundSpriteForState(disabled, GXControlStateDisabled);
    EXPECT_TRUE(disabled->getPreferredSize().equals(GXSize(200, 60)));

    // A zero width or height takes the title's.
    button->setPreferredSize(GXSize(0, 30));
    EXPECT_FALSE(button->doesAdjustBackgroundImage()) << "only (0, 0) means fitting";
    EXPECT_TRUE(button->getContentSize().equals(GXSize(40, 30)));
    button->setPreferredSize(GXSize(100, 0));
    EXPECT_TRUE(button->getContentSize().equals(GXSize(100, 20)));
    button->setPreferredSize(gx::GXSizeZero);
    EXPECT_TRUE(button->doesAdjustBackgroundImage());
    EXPECT_TRUE(button->getContentSize().equals(GXSize(56, 24)));
}

// A lookup tries the state's own entry and then the normal one. Setting an entry for another state
// must leave the shown title alone until the button enters that state.
TEST_F(ControlButtonTest, StatesWithoutTheirOwnEntriesShowTheNormalOnes)
{
    GXControlButton* button = okButton();
    button->setTitleForState(GXString::create("Pressed"), GXControlStateHighlighted);
    EXPECT_STREQ(button->getCurrentTitle()->getCString(), "OK") << "shown only while highlighted";
    EXPECT_STREQ(button->getTitleForState(GXControlStateDisabled)->getCString(), "OK");
    EXPECT_STREQ(button->getTitleForState(GXControlStateHighlighted)->getCString(), "Pressed");

    button->setHighlighted(true);
    EXPECT_STREQ(button->getCurrentTitle()->getCString(), "Pressed");
    EXPECT_STREQ(dynamic_cast<gx::GXLabelProtocol*>(button->getTitleLabel())->getString(), "Pressed");
    button->setHighlighted(false);
    EXPECT_STREQ(button->getCurrentTitle()->getCString(), "OK");

    // The three channels differ, so the checks on blue and green would notice swapped components.
    // The colour must also reach the label on show, not just the table.
    button->setTitleColorForState(gx::gxc3(1, 2, 3), GXControlStateNormal);
    EXPECT_EQ(button->getTitleColorForState(GXControlStateSelected).b, 3) << "falls back to normal";
    EXPECT_EQ(button->getCurrentTitleColor().b, 3);
    EXPECT_EQ(static_cast<FixedLabel*>(button->getTitleLabel())->getColor().g, 2);

    // Clearing the normal title takes away the fallback too, so a state without its own entry now
    // has nothing to return.
    button->setTitleForState(nullptr, GXControlStateNormal);
    EXPECT_EQ(button->getTitleForState(GXControlStateDisabled), nullptr) << "neither the state nor normal";

    // Selected entries stay in the tables but the state never shows them.
    button->setTitleForState(GXString::create("Chosen"), GXControlStateSelected);
    button->setSelected(true);
    // Selecting leaves the state normal, so the title stored for the selected state is not put on
    // show by setSelected().
    EXPECT_EQ(button->getState(), GXControlStateNormal);
}

// Each state may have its own label and background, which become children of the button. Entering
// a state shows its label and lays the button out around it; leaving the state hides the label
// again.
TEST_F(ControlButtonTest, LabelsAndBackgroundsArePerState)
{
    GXControlButton* button = okButton();
    FixedLabel* pressedLabel = FixedLabel::create(60, 30);
    button->setTitleLabelForState(pressedLabel, GXControlStateHighlighted);
    EXPECT_EQ(pressedLabel->getParent(), button);
    EXPECT_FALSE(pressedLabel->isVisible()) << "hidden until its state is shown";
    EXPECT_EQ(pressedLabel->getZOrder(), 1);
    button->setHighlighted(true);
    EXPECT_EQ(button->getTitleLabel(), pressedLabel);
    EXPECT_STREQ(pressedLabel->getString(), "OK") << "the normal title on the highlighted label";
    // The layout now follows the larger label: 60 + 2 * 8 = 76 and 30 + 2 * 2 = 34.
    EXPECT_TRUE(button->getContentSize().equals(GXSize(76, 34)));
    button->setHighlighted(false);
    EXPECT_FALSE(pressedLabel->isVisible());

    // Replacing a state's label removes the old one from the button.
    FixedLabel* other = FixedLabel::create(10, 10);
    button->setTitleLabelForState(other, GXControlStateHighlighted);
    // The replaced label can still be read here because the autorelease pool holds its reference
    // until TearDown pops the pool.
    EXPECT_EQ(pressedLabel->getParent(), nullptr);
    EXPECT_EQ(button->getTitleLabelForState(GXControlStateHighlighted), other);

    GXScale9Sprite* second = background("highlighted.png");
    // Fetched before the replacement, since afterwards the lookup returns the new sprite.
    GXScale9Sprite* first = button->getBackgroundSpriteForState(GXControlStateNormal);
    button->setBackgroundSpriteForState(second, GXControlStateNormal);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(button->getBackgroundSprite(), second) << "the normal state is current: laid out again";
    EXPECT_TRUE(second->getAnchorPoint().equals(GXPoint(0.5f, 0.5f)));
}

// Refused input must leave the label, the background and the size as they were. A label that
// already has another parent is refused as well, and stays with that parent.
TEST_F(ControlButtonTest, MissingOrForeignLabelsAndBackgroundsChangeNothing)
{
    GXControlButton* button = okButton();
    gx::GXNode* label = button->getTitleLabel();
    GXScale9Sprite* sprite = button->getBackgroundSprite();
    gx::GXNode* elsewhere = gx::GXNode::create();
    FixedLabel* foreign = FixedLabel::create(5, 5);
    elsewhere->addChild(foreign);
    Log lines = output([&] {
        button->setTitleLabelForState(nullptr, GXControlStateNormal);
        button->setBackgroundSpriteForState(nullptr, GXControlStateNormal);
        button->setBackgroundSpriteFrameForState(nullptr, GXControlStateNormal);
        button->setTitleBMFontForState("absent.fnt", GXControlStateNormal);
        button->setTitleLabelForState(foreign, GXControlStateNormal);
    });
    // A lower bound, because one call may print more than one line; each line must still start
    // with "GX: ".
    EXPECT_GE(lines.size(), 5u) << "at least one line each";
    for (const std::string& line : lines) {
        EXPECT_EQ(line.rfind("GX: ", 0), 0u) << line;
    }
    EXPECT_EQ(button->getTitleLabel(), label);
    EXPECT_EQ(button->getBackgroundSprite(), sprite);
    EXPECT_EQ(foreign->getParent(), elsewhere);
    EXPECT_TRUE(button->getContentSize().equals(GXSize(56, 24)));
}

// The fixture's label is neither a system-font nor a bitmap-font label, so the getters answer with
// an empty name or size 0. Setting a font for a state without a label of its own creates one for
// that state.
TEST_F(ControlButtonTest, FontSettersWorkOnTheirKindOfLabel)
{
    GXControlButton* button = okButton();
    EXPECT_STREQ(button->getTitleTTFForState(GXControlStateNormal), "") << "not a system-font label";
    EXPECT_FLOAT_EQ(button->getTitleTTFSizeForState(GXControlStateNormal), 0);
    EXPECT_STREQ(button->getTitleBMFontForState(GXControlStateNormal), "");
    button->setTitleTTFSizeForState(30, GXControlStateNormal);

    button->setTitleTTFForState("Arial", GXControlStateDisabled);
    gx::GXLabelTTF* label = dynamic_cast<gx::GXLabelTTF*>(button->getTitleLabelForState(GXControlStateDisabled));
    ASSERT_TRUE(label);
    EXPECT_STREQ(label->getString(), "OK") << "made with the state's title";
    // The size of 30 requested above for the normal state had no system-font label to act on, and
    // does not carry over to this new one.
    EXPECT_FLOAT_EQ(label->getFontSize(), 12);
    EXPECT_STREQ(button->getTitleTTFForState(GXControlStateDisabled), "Arial");
    button->setTitleTTFSizeForState(18, GXControlStateDisabled);
    EXPECT_FLOAT_EQ(button->getTitleTTFSizeForState(GXControlStateDisabled), 18);
    // The highlighted state has no label of its own, so the normal one is asked, and that is not a
    // system-font label.
    EXPECT_STREQ(button->getTitleTTFForState(GXControlStateHighlighted), "") << "falls back to the normal label";
}

// The highlighted background is not on show while these values are set, so finding them on it
// proves that hidden sprites are updated along with the visible one.
TEST_F(ControlButtonTest, ColourAndOpacityReachEveryBackground)
{
    GXControlButton* button = okButton();
    GXScale9Sprite* highlighted = background("highlighted.png");
    button->setBackgroundSpriteForState(highlighted, GXControlStateHighlighted);
    button->setColor(gx::gxc3(10, 20, 30));
    button->setOpacity(99);
    EXPECT_EQ(button->getColor().g, 20);
    EXPECT_EQ(button->getOpacity(), 99);
    EXPECT_EQ(highlighted->getColor().b, 30);
    EXPECT_EQ(highlighted->getOpacity(), 99);
    EXPECT_EQ(button->getBackgroundSprite()->getOpacity(), 99);
}

// Highlighting starts a tagged action that grows the button to 1.1, and unhighlighting brings it
// back to 1.0. Being selected or having the zoom switched off prevents the growth.
TEST_F(ControlButtonTest, HighlightingZoomsUnlessSelected)
{
    GXControlButton* button = okButton();
    button->setHighlighted(true);
    gx::GXAction* zoom = button->getActionByTag(kGXZoomActionTag);
    ASSERT_TRUE(zoom);
    // The hexadecimal value is too large for an int, so it is cast to compare with the tag as a
    // signed number.
    EXPECT_EQ(zoom->getTag(), static_cast<int>(0xCCCB0001));
    // Three steps add up to 0.075 s, which covers the 0.05 s of the zoom; the finished action must
    // then be gone from the button.
    step(0.025f);
    step(0.025f);
    step(0.025f);
    EXPECT_FLOAT_EQ(button->getScale(), 1.1f);
    EXPECT_EQ(button->getActionByTag(kGXZoomActionTag), nullptr) << "done after 0.05 s";

    button->setHighlighted(false);
    step(0.06f, 2);
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);

    button->setSelected(true);
    button->setHighlighted(true);
    step(0.06f, 2);
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f) << "a selected button does not grow";

    // The selection is lifted first, so that the switched-off zoom is the one remaining reason for
    // there being no action.
    button->setSelected(false);
    button->setZoomOnTouchDown(false);
    button->setHighlighted(true);
    EXPECT_EQ(button->getActionByTag(kGXZoomActionTag), nullptr);
}

// The state and the enabled flag are kept apart: unhighlighting overwrites the disabled state with
// normal, yet isEnabled() still answers false. Code that needs to know whether the button is
// enabled cannot rely on getState() alone.
TEST_F(ControlButtonTest, UnhighlightingADisabledButtonMakesItsStateNormal)
{
    GXControlButton* button = okButton();
    button->setEnabled(false);
    EXPECT_EQ(button->getState(), GXControlStateDisabled);
    button->setHighlighted(false);
    EXPECT_EQ(button->getState(), GXControlStateNormal);
    EXPECT_FALSE(button->isEnabled());
}

TEST_F(ControlButtonTest, TheLabelAnchorPointReachesTheShownLabel)
{
    GXControlButton* button = okButton();
    button->setLabelAnchorPoint(GXPoint(0, 1));
    EXPECT_TRUE(button->getLabelAnchorPoint().equals(GXPoint(0, 1)));
    EXPECT_TRUE(button->getTitleLabel()->getAnchorPoint().equals(GXPoint(0, 1)));
    // Runs the layout again by hand, since it positions the label and could put the anchor point
    // back to the centre.
    button->needsLayout();
    EXPECT_TRUE(button->getTitleLabel()->getAnchorPoint().equals(GXPoint(0, 1))) << "kept by the layout";
}

// The frame is wrapped in a sprite of its own, whose original size is the frame's 12 x 12
// rectangle.
TEST_F(ControlButtonTest, AFrameBecomesANineSliceBackground)
{
    GXControlButton* button = okButton();
    gx::GXTexture2D* texture = gx::GXTextureCache::sharedTextureCache()->addImage(fixture("highlighted.png").c_str());
    ASSERT_TRUE(texture);
    button->setBackgroundSpriteFrameForState(gx::GXSpriteFrame::createWithTexture(texture, gx::GXRect(0, 0, 12, 12)),
                                             GXControlStateHighlighted);
    GXScale9Sprite* sprite = button->getBackgroundSpriteForState(GXControlStateHighlighted);
    ASSERT_TRUE(sprite);
    // A state without an entry would return the normal sprite, so a non-null result alone would
    // not prove that the frame was stored.
    EXPECT_NE(sprite, button->getBackgroundSpriteForState(GXControlStateNormal));
    EXPECT_TRUE(sprite->getOriginalSize().equals(GXSize(12, 12)));
    // The texture cache is shared, so the image loaded here is dropped rather than left for later
    // tests.
    gx::GXTextureCache::sharedTextureCache()->removeAllTextures();
}

}  // namespace
}  // namespace controltest
