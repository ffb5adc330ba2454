// The button's touch machine and long click through the real dispatcher,
// and what a pressed or disabled button draws.
#include "extensions/GUI/GXControlExtension/GXControlButton.h"
#include "extensions/GUI/GXControlExtension/GXScale9Sprite.h"
#include "gx/platform/linux/GXNativeView.h"
#include "tests/extensions/GUI/GXControlExtension/ControlTest.h"
#include "tests/support/GLTestContext.h"

#include <GLES2/gl2.h>

namespace controltest {
namespace {

using gx::GXPoint;
using gx::GXSize;
using namespace gx::extension;

// Drives one button in a small scene with presses, drags, lifts and cancels, and compares the
// events its listener logged with the expected path. Time passes only where a test steps it, so
// the long click repeats can be counted frame by frame. Each check of the log also empties it, so
// an expectation covers just what happened since the previous one. The pixel tests reuse the same
// button, and read back the drawn scene to see which background a state shows.
class ButtonTouchTest : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        // 36 x 14 round (32, 32): x 14..50, y 25..39.
        button = GXControlButton::create(FixedLabel::create(20, 10), GXScale9Sprite::create(fixture("normal.png").c_str()));
        ASSERT_TRUE(button);
        // Every touch position below is worked out from this centre. Zooming is switched off so
        // that a pressed button keeps the box given above.
        button->setPosition(GXPoint(32, 32));
        button->setZoomOnTouchDown(false);
        // 0x1FF sets the nine lowest bits, one for each control event, so an event that should not
        // be sent shows up in the log as well.
        button->addTargetWithActionForControlEvents(&listener, kHeard, 0x1FF);
        scene->addChild(button);
    }

    GXControlButton* button = nullptr;
    Listener listener{&log, "b"};
};

// Both are x positions at y 32. The button spans x 14 to 50, so 32 is its centre and 60 lies ten
// points past its right edge.
constexpr float kIn = 32, kOut = 60;

TEST_F(ButtonTouchTest, ATouchSendsTheEventsOfItsPath)
{
    struct Move {
        enum { Press, Drag, Lift } phase;
        float x;
    };
    struct Case {
        const char* what;
        std::vector<Move> moves;
        Log heard;
    };
    // Crossing the edge and moving on one side of it are different events: the drag from 32 to 60
    // is an exit, the next one to 61 a dragOutside, and the return to 32 an enter. A press at 60
    // is refused, so its later drag to 32 stays silent too.
    const Case cases[] = {
        {"tap", {{Move::Press, kIn}, {Move::Lift, kIn}}, {"b down", "b upInside"}},
        {"drag inside", {{Move::Press, kIn}, {Move::Drag, 33}, {Move::Lift, 33}}, {"b down", "b dragInside", "b upInside"}},
        {"out and back",
         {{Move::Press, kIn}, {Move::Drag, kOut}, {Move::Drag, 61}, {Move::Drag, kIn}, {Move::Lift, kIn}},
         {"b down", "b exit", "b dragOutside", "b enter", "b upInside"}},
        {"lifted outside", {{Move::Press, kIn}, {Move::Drag, kOut}, {Move::Lift, kOut}},
         {"b down", "b exit", "b upOutside"}},
        {"a touch starting outside is not the button's", {{Move::Press, kOut}, {Move::Drag, kIn}, {Move::Lift, kIn}}, {}},
    };
    // All cases share one button, so each path has to leave it unpushed and in the normal state,
    // or the next case would start wrong.
    for (const Case& c : cases) {
        for (const Move& move : c.moves) {
            switch (move.phase) {
            case Move::Press: press(move.x, 32); break;
            case Move::Drag: drag(move.x, 32); break;
            case Move::Lift: lift(move.x, 32); break;
            }
        }
        EXPECT_EQ(take(), c.heard) << c.what;
        EXPECT_FALSE(button->isPushed()) << c.what;
        EXPECT_EQ(button->getState(), GXControlStateNormal) << c.what;
    }
}

TEST_F(ButtonTouchTest, APressedButtonIsHighlightedWhileTheFingerIsInside)
{
    press(kIn, 32);
    EXPECT_TRUE(button->isPushed());
    EXPECT_EQ(button->getState(), GXControlStateHighlighted);
    drag(kOut, 32);
    EXPECT_EQ(button->getState(), GXControlStateNormal);
    // Pushed and highlighted part here: the push lasts until the touch ends, while the highlight
    // follows the finger.
    EXPECT_TRUE(button->isPushed());
    lift(kOut, 32);
    take();

    // A selected button moves nothing.
    button->setSelected(true);
    press(kIn, 32);
    drag(kOut, 32);
    drag(kIn, 32);
    lift(kIn, 32);
    EXPECT_EQ(take(), (Log{"b down", "b upInside"}));
    EXPECT_FALSE(button->isHighlighted());
}

TEST_F(ButtonTouchTest, CancellingSendsOnlyTouchCancel)
{
    press(kIn, 32);
    take();
    cancel(kIn, 32);
    EXPECT_EQ(take(), Log{"b cancel"});
    EXPECT_FALSE(button->isPushed());
    EXPECT_FALSE(button->isHighlighted());
}

// Frames of 0.05 s after a press with a 0.15 s repeat.
TEST_F(ButtonTouchTest, ALongClickRepeatsWhileHeldInside)
{
    button->initLongClick(0.15f);
    // Giving an interval also switches the long click on; no setLongClick call is needed.
    EXPECT_TRUE(button->getLongClick());
    press(kIn, 32);
    EXPECT_EQ(take(), Log{"b down"});
    // Holds the frame number of each repeat, so the timing is checked and not just the count.
    std::vector<int> repeats;
    for (int frame = 1; frame <= 10; ++frame) {
        step(0.05f);
        for (const std::string& heard : take()) {
            EXPECT_EQ(heard, "b upInside");
            repeats.push_back(frame);
        }
    }
    // Three frames make 0.15 s, yet the first repeat comes on frame 4 and not on frame 3. After
    // that they are three frames apart.
    EXPECT_EQ(repeats, (std::vector<int>{4, 7, 10}));

    // Dragged out, the timer runs on but sends nothing; back in, it sends again.
    drag(kOut, 32);
    EXPECT_EQ(take(), Log{"b exit"});
    // Six frames cover the two repeats due on frames 13 and 16, and neither is sent while the
    // finger is outside.
    step(0.05f, 6);
    EXPECT_EQ(take(), Log{});
    drag(kIn, 32);
    EXPECT_EQ(take(), Log{"b enter"});
    // Frame 19 is the next one due. Leaving and coming back did not restart the interval, so three
    // frames are enough here.
    step(0.05f, 3);
    EXPECT_EQ(take(), Log{"b upInside"});
    // The lift sends an upInside of its own, on top of those the timer sent.
    lift(kIn, 32);
    EXPECT_EQ(take(), Log{"b upInside"});
    step(0.05f, 6);
    EXPECT_EQ(take(), Log{}) << "the repeat ended with the touch";
}

TEST_F(ButtonTouchTest, ACancelledLongClickLeavesNoRepeatBehind)
{
    button->initLongClick(0.15f);
    press(kIn, 32);
    // Two frames are less than one interval, so the touch is cancelled while the first repeat is
    // still pending.
    step(0.05f, 2);
    cancel(kIn, 32);
    EXPECT_EQ(take(), (Log{"b down", "b cancel"}));
    step(0.05f, 6);
    EXPECT_EQ(take(), Log{});

    // Switched off, a later press does not repeat; switched on, it waits a whole interval.
    button->setLongClick(false);
    press(kIn, 32);
    step(0.05f, 6);
    lift(kIn, 32);
    EXPECT_EQ(take(), (Log{"b down", "b upInside"}));
    button->setLongClick(true);
    press(kIn, 32);
    // As above, the first repeat needs a fourth frame after the press.
    step(0.05f, 3);
    EXPECT_EQ(take(), Log{"b down"}) << "no repeat before one interval";
    step(0.05f);
    EXPECT_EQ(take(), Log{"b upInside"});
    lift(kIn, 32);
    take();
}

TEST_F(ButtonTouchTest, AListenerMayCloseTheDialogHoldingTheButton)
{
    gx::GXNode* dialog = gx::GXNode::create();
    scene->addChild(dialog);
    // Removing the button from the scene drops the scene's reference. This one keeps it alive
    // until the dialog has taken its own.
    button->retain();
    button->removeFromParentAndCleanup(true);
    dialog->addChild(button);
    button->release();
    button->initLongClick(0.15f);
    // The dialog goes away from inside the button's own touch down event, while the button is
    // still handling that touch.
    listener.hook = [&](gx::GXObject*, unsigned int event) {
        if (event == GXControlEventTouchDown || event == GXControlEventTouchUpInside) {
            dialog->removeFromParentAndCleanup(true);
        }
    };
    press(kIn, 32);
    EXPECT_EQ(take(), Log{"b down"});
    // Long enough for a repeat on the fourth frame, had the timer outlived the dialog.
    step(0.05f, 6);
    lift(kIn, 32);
    EXPECT_EQ(take(), Log{}) << "the closed button heard nothing more";
}

// Pixels of the 64 x 64 view: the backgrounds are solid red (normal) and green (highlighted).
class ButtonPixelTest : public ButtonTouchTest {
protected:
    gxtest::RGBA drawnAt(int x, int y)
    {
        gx::GXNativeView::sharedNativeView()->bindFramebuffer();
        // Opaque black differs from both backgrounds, so a pixel nothing was drawn on reads as 0,
        // 0, 0, 255.
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        scene->visit();
        const std::vector<unsigned char> pixels = gx::GXNativeView::sharedNativeView()->readPixels();
        // Four bytes a pixel, row after row: (32, 32) starts at byte (32 * 64 + 32) * 4 = 8320.
        const unsigned char* p = &pixels[(static_cast<size_t>(y) * kSize + static_cast<size_t>(x)) * 4];
        return gxtest::RGBA{p[0], p[1], p[2], p[3]};
    }
};

constexpr gxtest::RGBA kRed = {255, 0, 0, 255};
constexpr gxtest::RGBA kGreen = {0, 255, 0, 255};

TEST_F(ButtonPixelTest, APressedButtonShowsItsHighlightedBackground)
{
    button->setBackgroundSpriteForState(GXScale9Sprite::create(fixture("highlighted.png").c_str()),
                                        GXControlStateHighlighted);
    EXPECT_EQ(drawnAt(32, 32), kRed);
    press(kIn, 32);
    EXPECT_EQ(drawnAt(32, 32), kGreen);
    // Close to a corner of the box, to show that the new background fills the button and not just
    // its middle.
    EXPECT_EQ(drawnAt(20, 28), kGreen);
    lift(kIn, 32);
    EXPECT_EQ(drawnAt(32, 32), kRed);
}

TEST_F(ButtonPixelTest, ADisabledButtonWithoutItsOwnBackgroundShowsTheNormalOne)
{
    button->setBackgroundSpriteForState(GXScale9Sprite::create(fixture("highlighted.png").c_str()),
                                        GXControlStateHighlighted);
    // The highlighted background is set but no disabled one, so the fallback has to pick the
    // normal background, not whichever was set last.
    button->setEnabled(false);
    EXPECT_EQ(drawnAt(32, 32), kRed);
    EXPECT_EQ(drawnAt(10, 32), (gxtest::RGBA{0, 0, 0, 255})) << "nothing outside the button";
}

}  // namespace
}  // namespace controltest
