// The edit box with the keyboard: where its native field goes, the view
// shift, script events and boxes that go away while they edit.
#include "tests/extensions/GUI/GXEditBox/EditBoxTest.h"

#include "extensions/GUI/GXControlExtension/GXScale9Sprite.h"
#include "gx/cocoa/GXAutoreleasePool.h"
#include "gx/platform/GXEGLView.h"
#include "gx/platform/linux/GXOnScreenKeyboard.h"

namespace {

using namespace gx;
using namespace gx::extension;
using editboxtest::EditBoxTest;
using editboxtest::Log;
using Type = GXPlatformEvent::Type;

// The keyboard's top in design points: its share of the frame over the scale.
float keyboardTop()
{
    // The product is in frame pixels. The no-border policy gives a scale of 1136 / 1024 =
    // 1.109375, so the division turns it into the same share of the 1024 design points.
    return EditBoxTest::kFrameHeight * GXOnScreenKeyboard::kHeightShare / GXEGLView::sharedOpenGLView()->getScaleY();
}

// Where the view rests after the shift for a box whose bottom is at `bottom`.
float shiftedY(float bottom)
{
    // The view keeps 4 points between the keyboard and the box. For a bottom at 200 the overlap is
    // keyboardTop() - 196 design points, and the scale turns it into frame pixels. The sign is
    // negative because the view's frame counts y downwards, so moving up lowers its origin.
    return -(keyboardTop() - (bottom - 4)) * GXEGLView::sharedOpenGLView()->getScaleY();
}

// The expected numbers come from the design width being wider than the frame. 768 * 1.109375 is
// 852 pixels on a frame of 640, so the viewport starts at x = -106. The left edge at 200 then
// lands at -106 + 221.875 = 115.875 pixels. Design y counts up from the bottom and the field's y
// counts down from the top, so the top edge at 725 becomes 1136 - 804.297 = 331.703.
TEST_F(EditBoxTest, TheFieldSitsOnTheBoxTopLeftInViewPixels)
{
    GXEGLView* glView = GXEGLView::sharedOpenGLView();
    ASSERT_FLOAT_EQ(glView->getScaleX(), 1136.0f / 1024.0f) << "no border: the larger scale on both sides";
    ASSERT_LT(glView->getViewPortRect().origin.x, 0);
    GXEditBox* box = addBox(300, 700, 200, 50);
    // The action is called directly, so no touch has to be aimed at the box. The keyboard need not
    // have finished rising, because the field is in place as soon as the call returns.
    box->touchDownAction(box, GXControlEventTouchUpInside);
    GXNativeTextField* field = editingField();
    ASSERT_TRUE(field);

    // Box corners: (200, 675) to (400, 725) in design points.
    const GXRect& viewport = glView->getViewPortRect();
    EXPECT_NEAR(field->getFrame().origin.x, viewport.origin.x + 200 * glView->getScaleX(), 1e-3);
    EXPECT_NEAR(field->getFrame().origin.y, kFrameHeight - (viewport.origin.y + 725 * glView->getScaleY()), 1e-3);
    EXPECT_NEAR(field->getFrame().size.width, 200 * glView->getScaleX(), 1e-3);
    EXPECT_NEAR(field->getFrame().size.height, 50 * glView->getScaleY(), 1e-3);
    EXPECT_NEAR(field->getTextInset(), 5 * glView->getScaleX(), 1e-4);

    // Moved, anchored elsewhere: placed again.
    box->setAnchorPoint(GXPoint(0, 0));
    // With the anchor at the lower left corner, the unchanged position (300, 700) is now that
    // corner. The left edge moves from 200 to 300 and the top from 725 to 750, and the open field
    // has to follow without being opened again.
    EXPECT_NEAR(field->getFrame().origin.x, viewport.origin.x + 300 * glView->getScaleX(), 1e-3);
    EXPECT_NEAR(field->getFrame().origin.y, kFrameHeight - (viewport.origin.y + 750 * glView->getScaleY()), 1e-3);
    box->setPosition(GXPoint(100, 100));
    EXPECT_NEAR(field->getFrame().origin.x, viewport.origin.x + 100 * glView->getScaleX(), 1e-3);
}

// On this view two pixels make one unit of the field, so each expected value is the one from the
// ordinary view divided by 2.
TEST_F(EditBoxTest, OnARetinaViewTheFieldIsPlacedInHalfPixels)
{
    view->setContentScaleFactor(2);
    GXEditBox* box = addBox(300, 700, 200, 50);
    box->touchDownAction(box, GXControlEventTouchUpInside);
    GXNativeTextField* field = editingField();
    // The factor goes back before the first assertion that can leave the test. The field keeps the
    // frame it was given at factor 2, which is what the lines below measure.
    view->setContentScaleFactor(1);
    ASSERT_TRUE(field);
    GXEGLView* glView = GXEGLView::sharedOpenGLView();
    const GXRect& viewport = glView->getViewPortRect();
    EXPECT_NEAR(field->getFrame().origin.x, (viewport.origin.x + 200 * glView->getScaleX()) / 2, 1e-3);
    EXPECT_NEAR(field->getFrame().origin.y, (kFrameHeight - (viewport.origin.y + 725 * glView->getScaleY())) / 2, 1e-3);
    EXPECT_NEAR(field->getFrame().size.width, 200 * glView->getScaleX() / 2, 1e-3);
    EXPECT_NEAR(field->getFontSize(), 33 * glView->getScaleX() / 2, 1e-3) << "two thirds of 50, whole points, halved";
    EXPECT_NEAR(field->getTextInset(), 5 * glView->getScaleX() / 2, 1e-4);
}

TEST_F(EditBoxTest, ATapEndingInsideOpensTheKeyboard)
{
    GXEditBox* box = addBox(384, 700, 300, 60);
    GXEGLView* glView = GXEGLView::sharedOpenGLView();
    // The box's centre in frame pixels from the top-left.
    int id = 1;
    // The sum is -106 + 384 * 1.109375 = 320, the middle of the frame. The vertical one is 1136 -
    // 776.5625 = 359.4375; it needs no viewport offset because the design height fills the frame
    // exactly.
    float x = glView->getViewPortRect().origin.x + 384 * glView->getScaleX();
    float y = kFrameHeight - 700 * glView->getScaleY();
    glView->handleTouchesBegin(1, &id, &x, &y);
    EXPECT_EQ(editingField(), nullptr) << "nothing before the tap ends";
    glView->handleTouchesEnd(1, &id, &x, &y);
    ASSERT_TRUE(editingField());
    EXPECT_TRUE(view->hasOverlay(editingField()));
    settle();
    EXPECT_TRUE(view->isKeyboardShown());
    (void)box;
}

TEST_F(EditBoxTest, ABoxNearTheBottomShiftsTheViewByTheOverlapAndBack)
{
    // A centre at 230 and a height of 60 put the bottom at 200, the value given to shiftedY below.
    GXEditBox* box = addBox(384, 230, 300, 60);
    box->touchDownAction(box, GXControlEventTouchUpInside);
    settle();
    EXPECT_NEAR(view->getFrame().origin.y, shiftedY(200), 1e-2) << "overlap plus 4 points";
    EXPECT_EQ(view->getFrame().origin.x, 0);

    key(Type::Return);
    settle();
    EXPECT_FALSE(view->isKeyboardShown());
    EXPECT_NEAR(view->getFrame().origin.y, 0, 1e-4) << "back at rest";
}

// The bottom of this box is at 770, clear of the keyboard even with the 4 points taken off, so the
// origin has to be exactly 0 and is compared without a tolerance.
TEST_F(EditBoxTest, ABoxAboveTheKeyboardDoesNotShift)
{
    GXEditBox* box = addBox(384, 800, 300, 60);
    box->touchDownAction(box, GXControlEventTouchUpInside);
    settle();
    EXPECT_TRUE(view->isKeyboardShown());
    EXPECT_EQ(view->getFrame().origin.y, 0);
}

TEST_F(EditBoxTest, ASecondBoxWhileTheKeyboardIsUpShiftsFromRest)
{
    installEngine();
    // The bottoms are at 300 and 100, so the two boxes need different shifts. A shift measured
    // from the already moved view would not end at shiftedY(100).
    GXEditBox* first = addBox(384, 330, 300, 60);
    GXEditBox* second = addBox(384, 130, 300, 60);
    first->registerScriptEditBoxHandler(1);
    second->registerScriptEditBoxHandler(2);
    first->touchDownAction(first, GXControlEventTouchUpInside);
    settle();
    ASSERT_NEAR(view->getFrame().origin.y, shiftedY(300), 1e-2);
    // Drops the first box's "began", so that the next comparison holds only what the change of box
    // causes.
    take();

    second->touchDownAction(second, GXControlEventTouchUpInside);
    // The new box reports its start before the old one reports its end. A script that keeps one
    // current box must therefore not clear it blindly on "ended".
    EXPECT_EQ(take(), (Log{"began 2 GXEditBox ", "ended 1 GXEditBox ", "return 1 GXEditBox "}));
    settle();
    EXPECT_TRUE(view->isKeyboardShown()) << "the keyboard stays up";
    EXPECT_NEAR(view->getFrame().origin.y, shiftedY(100), 1e-2) << "its own overlap, from rest";

    // The first again, higher up and clear of the keyboard: the view goes back.
    first->setPosition(GXPoint(384, 800));
    first->touchDownAction(first, GXControlEventTouchUpInside);
    settle();
    EXPECT_NEAR(view->getFrame().origin.y, 0, 1e-4);
}

TEST_F(EditBoxTest, ScriptEventsComeInOrderWithTheBox)
{
    installEngine();
    GXEditBox* box = addBox(384, 600, 300, 60);
    box->registerScriptEditBoxHandler(7);
    box->touchDownAction(box, GXControlEventTouchUpInside);
    key(Type::Text, "a");
    key(Type::Text, "b");
    key(Type::Backspace);
    key(Type::Return);
    EXPECT_EQ(take(), (Log{"began 7 GXEditBox ", "changed 7 GXEditBox a", "changed 7 GXEditBox ab",
                           "changed 7 GXEditBox a", "ended 7 GXEditBox a", "return 7 GXEditBox a"}));

    // The text is already "a", so a maximum of 1 is used up and the "c" is refused. Only "began"
    // is logged for this second round.
    box->setMaxLength(1);
    box->touchDownAction(box, GXControlEventTouchUpInside);
    key(Type::Text, "c");
    EXPECT_EQ(take(), (Log{"began 7 GXEditBox a"})) << "a refused change is no change";

    // The handlers are exchanged while the box is still editing. The replaced number is released
    // at once, and so is the one that is unregistered, so the Return below ends an editing that
    // has no handler.
    box->registerScriptEditBoxHandler(8);
    EXPECT_EQ(take(), (Log{"release 7"}));
    box->unregisterScriptEditBoxHandler();
    EXPECT_EQ(take(), (Log{"release 8"}));
    key(Type::Return);
    EXPECT_TRUE(take().empty()) << "no handler, no events";
}

// The box may be freed inside its own event, while the code that sent the event is still running.
// Each of the four events is tried in turn, and whatever the box does after sending it must cope
// with the box being gone.
TEST_F(EditBoxTest, AHandlerMayRemoveTheBoxOnEndedOrReturn)
{
    for (const char* when : {"ended", "return", "began", "changed"}) {
        SCOPED_TRACE(when);
        // Each round gets its own engine, so the hook of the round before cannot run again.
        installEngine();
        GXEditBox* box = addBox(384, 230, 300, 60);
        box->registerScriptEditBoxHandler(3);
        engine->hook = [when](const std::string& name, GXEditBox* sender) {
            if (name == when)
                sender->removeFromParentAndCleanup(true);
        };
        // Only the scene holds the box: removing it frees it.
        GXPoolManager::sharedPoolManager()->pop();
        GXPoolManager::sharedPoolManager()->push();
        box->touchDownAction(box, GXControlEventTouchUpInside);
        // When the box went on "began" or "changed", the remaining keys have no field to go to and
        // must be ignored.
        key(Type::Text, "x");
        key(Type::Return);
        settle();
        EXPECT_EQ(editingField(), nullptr);
        EXPECT_FALSE(view->isKeyboardShown());
        EXPECT_NEAR(view->getFrame().origin.y, 0, 1e-4);
        GXScriptEngineManager::sharedManager()->removeScriptEngine();
        // The fixture's pointer is cleared together with the engine, so nothing uses the removed
        // one before the next round installs another.
        engine = nullptr;
        log.clear();
    }
}

TEST_F(EditBoxTest, ABoxFreedWhileEditingTakesItsFieldAndTheKeyboardAway)
{
    installEngine();
    // This box never enters a scene, so the test decides when it dies: its own retain and the pool
    // hold the only references it sets up.
    GXEditBox* box = GXEditBox::create(GXSize(300, 60), GXScale9Sprite::create());
    ASSERT_TRUE(box);
    box->retain();
    box->setPosition(GXPoint(384, 230));
    box->registerScriptEditBoxHandler(5);
    box->touchDownAction(box, GXControlEventTouchUpInside);
    settle();
    ASSERT_TRUE(view->isKeyboardShown());
    ASSERT_LT(view->getFrame().origin.y, 0);
    take();

    GXPoolManager::sharedPoolManager()->pop();
    GXPoolManager::sharedPoolManager()->push();
    // The last reference goes while the keyboard is up and the view is shifted. The handler number
    // is still released, but "ended" and "return" are left out because their sender is being
    // destroyed.
    box->release();
    EXPECT_EQ(take(), (Log{"release 5"})) << "no event reaches the freed box";
    EXPECT_EQ(editingField(), nullptr);
    key(Type::Text, "lost");
    settle();
    EXPECT_FALSE(view->isKeyboardShown());
    EXPECT_NEAR(view->getFrame().origin.y, 0, 1e-4);
    EXPECT_TRUE(take().empty());
}

TEST_F(EditBoxTest, ClosingTheScreenEndsTheEditing)
{
    installEngine();
    GXEditBox* box = addBox(384, 230, 300, 60);
    box->registerScriptEditBoxHandler(4);
    box->touchDownAction(box, GXControlEventTouchUpInside);
    key(Type::Text, "z");
    settle();
    // Drops "began" and "changed", so that the comparison after the scene change starts empty.
    take();
    GXNativeTextField* field = editingField();
    ASSERT_TRUE(field);

    director->replaceScene(GXScene::create());
    // The exchange of scenes happens in the main loop, so the log is read only after this call.
    // The box first ends its editing with both events and then releases its handler as it is
    // freed.
    director->mainLoop();
    EXPECT_EQ(take(), (Log{"ended 4 GXEditBox z", "return 4 GXEditBox z", "release 4"}))
        << "the old scene's box goes with it";
    EXPECT_EQ(editingField(), nullptr);
    settle();
    EXPECT_FALSE(view->isKeyboardShown());
    EXPECT_NEAR(view->getFrame().origin.y, 0, 1e-4);
}

TEST_F(EditBoxTest, ATouchOnTheViewWhileTheKeyboardIsUpEndsTheEditing)
{
    installEngine();
    GXEditBox* box = addBox(384, 600, 300, 60);
    box->registerScriptEditBoxHandler(6);
    box->touchDownAction(box, GXControlEventTouchUpInside);
    settle();
    take();
    // The press at (10, 10) is far from the box. The view takes it as handled and ends the editing
    // within the call, so both events are in the log without any refresh.
    GXPlatformEvent down;
    down.type = Type::MouseDown;
    down.primaryButton = true;
    down.x = 10;
    down.y = 10;
    EXPECT_TRUE(view->handleEvent(down));
    EXPECT_EQ(take(), (Log{"ended 6 GXEditBox ", "return 6 GXEditBox "}));
    EXPECT_EQ(editingField(), nullptr);
}

}  // namespace
