// The native view as the keyboard's responder: injected key events, the
// on-screen keyboard's notifications in design points, touches while it is
// up, and the view shift.
#include "gx/cocoa/GXSet.h"
#include "gx/platform/GXEGLView.h"
#include "gx/platform/linux/AccelerometerDispatcher.h"
#include "gx/platform/linux/GXNativeNotificationCenter.h"
#include "gx/platform/linux/GXNativeView.h"
#include "gx/platform/linux/GXRunLoop.h"
#include "gx/shaders/gxGLStateCache.h"
#include "gx/text_input_node/GXIMEDispatcher.h"
#include "gx/touch_dispatcher/EGLTouchDelegate.h"
#include "gx/touch_dispatcher/GXTouch.h"
#include "tests/gx/text_input_node/RecordingDelegate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace gx;
using imetest::RecordingDelegate;
using Log = std::vector<std::string>;
using Type = GXPlatformEvent::Type;

GXPlatformEvent key(Type type, const std::string& text = "")
{
    GXPlatformEvent event;
    event.type = type;
    event.text = text;
    return event;
}

// The finger field keeps its default here; a test that needs several fingers sets it on the
// returned event.
GXPlatformEvent pointer(Type type, float x, float y)
{
    GXPlatformEvent event;
    event.type = type;
    event.x = x;
    event.y = y;
    return event;
}

// What reached the engine's touch delegate, as "phase slot x,y" in design points.
class TouchLog : public EGLTouchDelegate {
public:
    void touchesBegan(GXSet* touches, GXEvent*) override { record("began", touches); }
    void touchesMoved(GXSet* touches, GXEvent*) override { record("moved", touches); }
    void touchesEnded(GXSet* touches, GXEvent*) override { record("ended", touches); }
    void touchesCancelled(GXSet* touches, GXEvent*) override { record("cancelled", touches); }
    Log heard;

private:
    // The number logged is the slot the GL view gave the touch, not the platform's finger number:
    // finger 1, as the first touch down, is logged as slot 0. Coordinates lose their fraction, so
    // 10.7 would read 10.
    void record(const char* phase, GXSet* touches)
    {
        for (GXObject* object : *touches) {
            GXTouch* touch = static_cast<GXTouch*>(object);
            const GXPoint at = touch->getLocationInView();
            heard.push_back(std::string(phase) + " " + std::to_string(touch->getID()) + " " +
                            std::to_string(int(at.x)) + "," + std::to_string(int(at.y)));
        }
    }
};

// A platform text field over the view.
class FakeTextField : public GXNativeTextFieldView {
public:
    FakeTextField(const char* name, bool first, Log* log) : m_name(name), m_first(first), m_log(log) {}
    bool isFirstResponder() const override { return m_first; }
    bool resignFirstResponder() override
    {
        // Resigning clears the flag, so later touches find no field to close and the log gets a
        // single entry however many presses follow.
        m_first = false;
        m_log->push_back(m_name + ":resign");
        return true;
    }

private:
    std::string m_name;
    bool m_first;
    Log* m_log;
};

// A headless view of the given pixels under the process's GL view set to
// that frame and a design resolution; the main run loop in virtual time; a
// delegate that logs what the dispatcher hands out.
class KeyboardViewTest : public ::testing::Test {
protected:
    // Builds the view, then fits the process-wide GL view to it, so a test must call this before
    // it uses view or delegate. It may be called again within one test: the assignments below then
    // replace the previous view and delegate, while the two logs carry on uncleared.
    void open(int width, int height, float designWidth, float designHeight, ResolutionPolicy policy,
              float contentScale = 1)
    {
        std::string error;
        view = GXNativeView::createHeadless(width, height, &error);
        ASSERT_TRUE(view) << error;
        // A context of its own: what the state cache knows is of another.
        gxGLInvalidateStateCache();
        view->setContentScaleFactor(contentScale);
        GXEGLView* glView = GXEGLView::sharedOpenGLView();
        glView->setFrameSize(static_cast<float>(width), static_cast<float>(height));
        glView->setDesignResolutionSize(designWidth, designHeight, policy);
        // Joins the two halves: the platform view reports one touch at a time while the GL view
        // takes arrays, so each call passes arrays of length one. What the GL view makes of them,
        // slots and design points, is what the touch delegate hears.
        view->setTouchHandler([](GXNativeView::TouchPhase phase, long id, float x, float y) {
            int ids[] = {static_cast<int>(id)};
            float xs[] = {x};
            float ys[] = {y};
            GXEGLView* glView = GXEGLView::sharedOpenGLView();
            if (phase == GXNativeView::TouchPhase::Began)
                glView->handleTouchesBegin(1, ids, xs, ys);
            else if (phase == GXNativeView::TouchPhase::Moved)
                glView->handleTouchesMove(1, ids, xs, ys);
            else if (phase == GXNativeView::TouchPhase::Ended)
                glView->handleTouchesEnd(1, ids, xs, ys);
            else
                glView->handleTouchesCancel(1, ids, xs, ys);
        });
        // The GL view outlives the fixture and is given the address of a member, which is why
        // TearDown sets the delegate back to null.
        glView->setTouchDelegate(&touches);
        delegate.reset(new RecordingDelegate("field", &log));
    }

    // Virtual time makes a refresh worth 1/60 s, so the waits in these tests are counts: 15
    // refreshes are the 0.25 s of the keyboard's animation, 30 are half a second.
    void SetUp() override { GXRunLoop::mainRunLoop()->setClock(GXRunLoop::Clock::Virtual); }

    void TearDown() override
    {
        // The GL view, the main run loop and the orientation are shared by the whole process, so
        // each is put back. A touch slot left held would shift the slot numbers of the next test.
        GXEGLView* glView = GXEGLView::sharedOpenGLView();
        glView->cancelAllTouches();
        glView->setTouchDelegate(nullptr);
        if (view)
            view->resignFirstResponder();
        // Lets a hide that has just begun run to its end, 15 refreshes with as many to spare,
        // while the delegate and the view still exist.
        refresh(30);
        delegate.reset();
        view.reset();
        AccelerometerDispatcher::sharedAccelerometerDispather()->setStatusBarOrientation(
            kInterfaceOrientationPortrait);
        GXRunLoop::mainRunLoop()->setClock(GXRunLoop::Clock::Wall);
    }

    static void refresh(int times)
    {
        for (int i = 0; i < times; ++i)
            GXRunLoop::mainRunLoop()->refresh();
    }
    // Expects true for every event, including those that have no effect, such as text sent while
    // the view is not first responder.
    void feed(const std::vector<GXPlatformEvent>& events)
    {
        for (const GXPlatformEvent& event : events)
            EXPECT_TRUE(view->handleEvent(event));
    }
    // Opens the keyboard with the delegate attached and waits until it is up.
    void showKeyboard()
    {
        // Attached before the view takes the keyboard, so text has a target from the start. The
        // log is cleared at the end so that a test sees only what follows, not the will-show and
        // did-show of this opening.
        ASSERT_TRUE(delegate->attachWithIME());
        ASSERT_TRUE(view->becomeFirstResponder());
        refresh(15);
        ASSERT_TRUE(view->isKeyboardShown());
        log.clear();
    }
    // Rounded, and never -0.0.
    static double tenths(float value) { return std::round(value * 10.0) / 10.0 + 0.0; }
    // Gives x, y, width and height with one decimal, so frames compare as text and small float
    // errors vanish: 640 / 1.109375 reads 576.9.
    static std::string rect(const GXRect& r)
    {
        char text[96];
        std::snprintf(text, sizeof text, "%.1f %.1f %.1f %.1f", tenths(r.origin.x), tenths(r.origin.y),
                      tenths(r.size.width), tenths(r.size.height));
        return text;
    }

    std::unique_ptr<GXNativeView> view;
    // Declared before the delegate, which is given its address, so that it is destroyed after it.
    Log log;
    std::unique_ptr<RecordingDelegate> delegate;
    TouchLog touches;
};

// Being attached is not enough: the first batch is accepted by the view but leaves nothing in the
// log, and the same kinds of key arrive once the view is first responder.
TEST_F(KeyboardViewTest, InjectedTextBackspaceAndReturnReachTheAttachedDelegate)
{
    open(64, 64, 64, 64, kResolutionExactFit);
    ASSERT_TRUE(delegate->attachWithIME());
    log.clear();
    feed({key(Type::Text, "lost"), key(Type::Backspace), key(Type::Return)});
    EXPECT_TRUE(log.empty()) << "keys wait for the view to be first responder";
    ASSERT_TRUE(view->becomeFirstResponder());
    // Taking the keyboard has logged a will-show, which is not part of what is compared here.
    log.clear();
    // The three bytes of one UTF-8 character arrive as a single insertion, and Return arrives as
    // newline text rather than as a call of its own.
    feed({key(Type::Text, "ab"), key(Type::Text, "\xE4\xB8\xAD"), key(Type::Backspace), key(Type::Return)});
    EXPECT_EQ(log, (Log{"field:insert ab", "field:insert \xE4\xB8\xAD", "field:delete", "field:insert \n"}));
}

// Marked text is input still being composed. The view holds it and the next composition replaces
// it as a whole, so n followed by ni leaves ni, not nni. Only unmarkText hands it to the delegate;
// the other rows end it in another way, after which unmarkText has nothing left to insert.
TEST_F(KeyboardViewTest, MarkedTextIsCommittedOnceOrDropped)
{
    open(64, 64, 64, 64, kResolutionExactFit);
    ASSERT_TRUE(delegate->attachWithIME());
    ASSERT_TRUE(view->becomeFirstResponder());
    log.clear();
    struct Case {
        const char* name;
        std::vector<GXPlatformEvent> events;
        bool unmark;
        Log heard;
    } const cases[] = {
        {"marked text then unmarkText: one insertion", {key(Type::Composition, "n"), key(Type::Composition, "ni")},
         true, {"field:insert ni"}},
        {"marked text then Backspace: one deletion only", {key(Type::Composition, "ni"), key(Type::Backspace)}, true,
         {"field:delete"}},
        {"an empty composition drops it", {key(Type::Composition, "ni"), key(Type::Composition, "")}, true, {}},
        {"committed text replaces it", {key(Type::Composition, "ni"), key(Type::Text, "\xE4\xBD\xA0")}, true,
         {"field:insert \xE4\xBD\xA0"}},
        {"Return drops it", {key(Type::Composition, "ni"), key(Type::Return)}, true, {"field:insert \n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        feed(c.events);
        if (c.unmark)
            view->unmarkText();
        EXPECT_EQ(log, c.heard);
        // No case may leave marked text behind, as the next one goes on with the same view.
        EXPECT_EQ(view->getMarkedText(), "");
    }
    view->setMarkedText("ka");
    EXPECT_TRUE(view->canBecomeFirstResponder());
    EXPECT_EQ(view->getMarkedText(), "") << "asking to become first responder drops marked text";
}

// Becoming first responder works even though canBecomeFirstResponder says no beforehand; that
// answer is true only while the view holds the keyboard. The delegate is never attached here and
// still hears will-show, so keyboard notifications do not depend on attachment.
TEST_F(KeyboardViewTest, TheViewIsFirstResponderOnlyBetweenBecomingAndResigning)
{
    open(64, 64, 64, 64, kResolutionExactFit);
    EXPECT_FALSE(view->canBecomeFirstResponder()) << "a platform text field owns the keyboard at first";
    EXPECT_FALSE(view->isFirstResponder());
    EXPECT_TRUE(view->becomeFirstResponder());
    EXPECT_TRUE(view->isFirstResponder());
    EXPECT_TRUE(view->canBecomeFirstResponder());
    EXPECT_TRUE(view->becomeFirstResponder());
    EXPECT_EQ(log, (Log{"field:willShow"})) << "the keyboard comes up once";
    EXPECT_TRUE(view->resignFirstResponder());
    EXPECT_FALSE(view->isFirstResponder());
    EXPECT_FALSE(view->canBecomeFirstResponder());
}

TEST_F(KeyboardViewTest, TheKeyboardPostsDidShowAndDidHideAfterItsAnimation)
{
    open(64, 64, 64, 64, kResolutionExactFit);
    ASSERT_TRUE(view->becomeFirstResponder());
    EXPECT_EQ(log, (Log{"field:willShow"}));
    EXPECT_NE(view->keyboardShowNotification(), nullptr);
    EXPECT_FLOAT_EQ(delegate->lastInfo.duration, 0.25f);
    // 14/60 s is about 0.233 s, short of the 0.25 s announced; the 15th refresh reaches it.
    refresh(14);
    EXPECT_FALSE(view->isKeyboardShown());
    refresh(1);
    EXPECT_EQ(log, (Log{"field:willShow", "field:didShow"}));
    EXPECT_TRUE(view->isKeyboardShown());
    EXPECT_TRUE(view->onScreenKeyboard().isShown());

    log.clear();
    ASSERT_TRUE(view->resignFirstResponder());
    EXPECT_EQ(log, (Log{"field:willHide"}));
    EXPECT_TRUE(view->isKeyboardShown()) << "until it is gone";
    refresh(15);
    EXPECT_EQ(log, (Log{"field:willHide", "field:didHide"}));
    EXPECT_FALSE(view->isKeyboardShown());
    // With the keyboard gone the caret rectangle falls back to zeros.
    EXPECT_EQ(rect(view->caretRectForPosition()), "0.0 0.0 0.0 0.0");

    // Changing its mind halfway drops the notification still to come.
    log.clear();
    view->becomeFirstResponder();
    // Only 5/60 s into the opening, did-show is still to come. Resigning must cancel it, or the 30
    // refreshes below, enough for both animations, would let it through among the hide
    // notifications.
    refresh(5);
    view->resignFirstResponder();
    refresh(30);
    EXPECT_EQ(log, (Log{"field:willShow", "field:willHide", "field:didHide"}));
    EXPECT_FALSE(view->isKeyboardShown());

    // Another field focused while it is up hears will-show again.
    log.clear();
    view->becomeFirstResponder();
    refresh(15);
    // The repeated will-show is there at once, without a refresh.
    view->doAnimationWhenAnotherEditBeClicked();
    EXPECT_EQ(log, (Log{"field:willShow", "field:didShow", "field:willShow"}));
}

// The keyboard takes 45 percent of the view's height, and frames count from the bottom-left. First
// row: the scale is the larger of 640 / 768 and 1136 / 1024, so 1.109375; the height is 0.45 *
// 1136 / 1.109375 = 460.8 and the width 640 / 1.109375 = 576.9. Second row: 0.45 * 1024 / (4 / 3)
// = 345.6, and the 170.7 pixels cut off are 128 design points, giving the height 473.6 and the
// begin frame at -345.6 - 128 = -473.6.
TEST_F(KeyboardViewTest, KeyboardFramesArriveInDesignPoints)
{
    struct Case {
        const char* name;
        int width, height;
        float designWidth, designHeight;
        ResolutionPolicy policy;
        float contentScale;
        // Showing: from below the view to its bottom; hiding: back.
        std::string showBegin, showEnd, caret, hideBegin, hideEnd;
    } const cases[] = {
        // s = 1136 / 1024; the viewport is cut at the sides, not at the top.
        {"768 x 1024 with no border on 640 x 1136", 640, 1136, 768, 1024, kResolutionNoBorder, 1,
         "0.0 -460.8 576.9 460.8", "0.0 0.0 576.9 460.8", "0.0 663.2 576.9 0.0", "0.0 0.0 576.9 460.8",
         "0.0 -460.8 576.9 460.8"},
        // s = 4 / 3 with the viewport at y = -170.7: both heights grow by it
        // and the begin frame moves down by it.
        {"768 x 1024 with no border on 1024 x 1024", 1024, 1024, 768, 1024, kResolutionNoBorder, 1,
         "0.0 -473.6 768.0 473.6", "0.0 0.0 768.0 473.6", "0.0 538.4 768.0 0.0", "0.0 -128.0 768.0 473.6",
         "0.0 -345.6 768.0 473.6"},
        // Points of a scale-2 screen are pixels twice over; the caret mixes
        // view points and design points.
        {"a content scale of 2", 640, 1136, 768, 1024, kResolutionNoBorder, 2, "0.0 -460.8 576.9 460.8",
         "0.0 0.0 576.9 460.8", "0.0 95.2 576.9 0.0", "0.0 0.0 576.9 460.8", "0.0 -460.8 576.9 460.8"},
        {"one pixel a point", 100, 200, 100, 200, kResolutionExactFit, 1, "0.0 -90.0 100.0 90.0",
         "0.0 0.0 100.0 90.0", "0.0 98.0 100.0 0.0", "0.0 0.0 100.0 90.0", "0.0 -90.0 100.0 90.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh view and delegate. The 15 refreshes after resigning have let the
        // previous keyboard finish hiding, so none of its notifications is pending.
        open(c.width, c.height, c.designWidth, c.designHeight, c.policy, c.contentScale);
        ASSERT_TRUE(view->becomeFirstResponder());
        EXPECT_EQ(rect(delegate->lastInfo.begin), c.showBegin);
        EXPECT_EQ(rect(delegate->lastInfo.end), c.showEnd);
        refresh(15);
        EXPECT_EQ(rect(delegate->lastInfo.end), c.showEnd);
        // The caret's y is the view's height in points less the keyboard's height and a further
        // 12: 1136 - 460.8 - 12 = 663.2 in the first row. At a content scale of 2 the view is 568
        // points high while the keyboard keeps its 460.8, hence 568 - 460.8 - 12 = 95.2.
        EXPECT_EQ(rect(view->caretRectForPosition()), c.caret);
        view->resignFirstResponder();
        refresh(15);
        // Hiding is not simply the showing frames swapped. In the second row the begin frame takes
        // the 128 points of offset, so it starts at -128 rather than 0, and the end stays at
        // -345.6.
        EXPECT_EQ(rect(delegate->lastInfo.begin), c.hideBegin);
        EXPECT_EQ(rect(delegate->lastInfo.end), c.hideEnd);
    }
}

// The posted rectangle counts from the top-left and is turned by the orientation. With
// {{10,20},{30,40}} in a 100 x 200 view, portrait flips y: 200 - 20 - 40 = 140. Upside down flips
// x: 100 - 10 - 30 = 60. Both landscape cases swap x with y and width with height, and landscape
// left also flips, to y = 100 - 10 - 30 = 60. Orientation 0 matches none of the four and leaves
// the numbers alone.
TEST_F(KeyboardViewTest, FramesFollowTheStatusBarOrientation)
{
    // The begin frame is missing, so it starts as the zero rectangle.
    struct Case {
        int orientation;
        // A zero rectangle goes through the same formulas, which is why its origin moves: in
        // portrait y becomes 200 - 0 - 0 = 200.
        std::string begin, end, caret;
    } const cases[] = {
        {kInterfaceOrientationPortrait, "0.0 200.0 0.0 0.0", "10.0 140.0 30.0 40.0", "10.0 8.0 30.0 0.0"},
        {kInterfaceOrientationPortraitUpsideDown, "100.0 0.0 0.0 0.0", "60.0 20.0 30.0 40.0", "60.0 128.0 30.0 0.0"},
        {kInterfaceOrientationLandscapeRight, "0.0 0.0 0.0 0.0", "20.0 10.0 40.0 30.0", "20.0 48.0 40.0 0.0"},
        {kInterfaceOrientationLandscapeLeft, "0.0 100.0 0.0 0.0", "20.0 60.0 40.0 30.0", "20.0 -2.0 40.0 0.0"},
        {0, "0.0 0.0 0.0 0.0", "10.0 20.0 30.0 40.0", "10.0 128.0 30.0 0.0"},
    };
    open(100, 200, 100, 200, kResolutionExactFit);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.orientation);
        AccelerometerDispatcher::sharedAccelerometerDispather()->setStatusBarOrientation(c.orientation);
        GXNativeNotification notification;
        notification.name = GXOnScreenKeyboard::kDidShowNotification;
        notification.userInfo[GXOnScreenKeyboard::kFrameEndKey] = "{{10,20},{30,40}}";
        notification.userInfo[GXOnScreenKeyboard::kDurationKey] = "0.3";
        // Posting on the main thread delivers at once, so no refresh is needed before the checks.
        // No keyboard is opened either; the did-show notification alone sets the caret rectangle.
        GXNativeNotificationCenter::defaultCenter()->postNotification(notification);
        EXPECT_EQ(rect(delegate->lastInfo.end), c.end);
        EXPECT_EQ(rect(delegate->lastInfo.begin), c.begin);
        EXPECT_FLOAT_EQ(delegate->lastInfo.duration, 0.3f);
        // The side that is vertical in the given orientation counts as the height: 200 - 140 - 40
        // - 12 = 8 in portrait, 100 - 60 - 30 - 12 = -2 in landscape left, where the negative
        // result is kept.
        EXPECT_EQ(rect(view->caretRectForPosition()), c.caret);
    }
    GXNativeNotification other;
    other.name = "UIKeyboardWillChangeFrameNotification";
    log.clear();
    view->onUIKeyboardNotification(other);
    EXPECT_TRUE(log.empty()) << "other names are ignored";
}

TEST_F(KeyboardViewTest, WhileTheKeyboardIsUpNoTouchReachesTheEngine)
{
    open(100, 200, 100, 200, kResolutionExactFit);
    Log fieldLog;
    FakeTextField idle("idle", false, &fieldLog);
    FakeTextField editing("editing", true, &fieldLog);
    // The view is handed raw pointers to locals of the test, so both are taken out again before
    // the body ends; the fixture destroys the view later.
    view->addTextFieldView(&idle);
    view->addTextFieldView(&editing);

    // Finger 1 goes down before the keyboard is up and takes slot 0. Its release is swallowed with
    // the rest below, so the slot stays held, and the press made after the keyboard has gone is
    // given slot 1.
    GXPlatformEvent down = pointer(Type::FingerDown, 10, 10);
    down.finger = 1;
    feed({down});
    ASSERT_EQ(touches.heard, (Log{"began 0 10,10"}));
    showKeyboard();

    GXPlatformEvent up = pointer(Type::FingerUp, 12, 12);
    up.finger = 1;
    GXPlatformEvent second = pointer(Type::FingerDown, 20, 20);
    second.finger = 2;
    feed({up, second, pointer(Type::MouseDown, 30, 30), pointer(Type::MouseMotion, 31, 31),
          pointer(Type::MouseUp, 31, 31)});
    EXPECT_EQ(touches.heard, (Log{"began 0 10,10"})) << "nothing more reached the engine";
    EXPECT_EQ(fieldLog, (Log{"editing:resign"})) << "the first touch closed the editing field's keyboard";
    EXPECT_NE(GXEGLView::sharedOpenGLView()->getTouchInSlot(0), nullptr) << "the finger down before keeps its slot";

    // isKeyboardShown stays true until the hide has run its 15 refreshes, so they are waited out
    // before the next press.
    view->resignFirstResponder();
    refresh(15);
    feed({pointer(Type::MouseDown, 40, 40), pointer(Type::MouseUp, 40, 40)});
    EXPECT_EQ(touches.heard, (Log{"began 0 10,10", "began 1 40,40", "ended 1 40,40"}));
    view->removeTextFieldView(&idle);
    view->removeTextFieldView(&editing);
}

TEST_F(KeyboardViewTest, TheViewShiftReachesItsDistanceAndComesBack)
{
    // sy = 2: a distance of 30 design points moves the view 60 points.
    open(100, 200, 50, 100, kResolutionExactFit);
    // Half a second is 30 refreshes, and half the time brings half the distance: -30 after 15 of
    // them.
    view->doAnimationWhenKeyboardMoveWithDuration(0.5f, 30);
    EXPECT_EQ(rect(view->getFrame()), "0.0 0.0 100.0 200.0");
    refresh(15);
    EXPECT_EQ(rect(view->getFrame()), "0.0 -30.0 100.0 200.0") << "halfway";
    refresh(15);
    EXPECT_EQ(rect(view->getFrame()), "0.0 -60.0 100.0 200.0");
    // Refreshes past the end leave the frame where it arrived.
    refresh(15);
    EXPECT_EQ(rect(view->getFrame()), "0.0 -60.0 100.0 200.0");
    // From wherever it is, back to where it was made.
    view->doAnimationWhenKeyboardMoveWithDuration(0.25f, 0);
    refresh(15);
    EXPECT_EQ(rect(view->getFrame()), rect(view->getOriginalFrame()));
    // A duration of 0 sets the frame at once, with no refresh, which the cases below rely on.
    view->doAnimationWhenKeyboardMoveWithDuration(0, -40);
    EXPECT_EQ(rect(view->getFrame()), "0.0 0.0 100.0 200.0") << "a negative distance counts as 0";

    // 10 design points are 20 view points at sy = 2, and the orientation picks the axis and the
    // sign. Each frame counts from the original one, not from the case before: upside down gives y
    // = 20 although portrait had just left it at -20.
    struct Case {
        int orientation;
        std::string frame;
    } const cases[] = {
        {kInterfaceOrientationPortrait, "0.0 -20.0 100.0 200.0"},
        {kInterfaceOrientationPortraitUpsideDown, "0.0 20.0 100.0 200.0"},
        {kInterfaceOrientationLandscapeRight, "20.0 0.0 100.0 200.0"},
        {kInterfaceOrientationLandscapeLeft, "-20.0 0.0 100.0 200.0"},
        {0, "-20.0 0.0 100.0 200.0"},  // unchanged from the one before
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.orientation);
        AccelerometerDispatcher::sharedAccelerometerDispather()->setStatusBarOrientation(c.orientation);
        view->doAnimationWhenKeyboardMoveWithDuration(0, 10);
        EXPECT_EQ(rect(view->getFrame()), c.frame);
    }
}

// The 30 design points are 60 pixels at sy = 2, and with two pixels to a point the frame moves by
// 30.
TEST_F(KeyboardViewTest, OnAScaleTwoScreenTheShiftIsHalvedIntoPoints)
{
    open(100, 200, 50, 100, kResolutionExactFit, 2);
    EXPECT_EQ(rect(view->getOriginalFrame()), "0.0 0.0 50.0 100.0");
    view->doAnimationWhenKeyboardMoveWithDuration(0, 30);
    EXPECT_EQ(rect(view->getFrame()), "0.0 -30.0 50.0 100.0");
}

TEST_F(KeyboardViewTest, PresentingMovesTheFrameButNotTheKeyboardAndTouchesFollowTheFrame)
{
    open(40, 100, 40, 100, kResolutionExactFit);
    // The scissor confines the second clear to rows 50 to 99. It is switched off again because
    // clears obey it, and the next fill would otherwise paint its blue only there.
    auto fill = [&] {
        // Top half red, bottom half blue (GL rows from the bottom).
        view->bindFramebuffer();
        glClearColor(0, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 50, 40, 50);
        glClearColor(1, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    };
    // The pixels come as four bytes each, 40 to a row, with y = 0 at the bottom.
    auto pixel = [&](int x, int y) {
        const std::vector<unsigned char> p = view->readPixels();
        const unsigned char* at = &p[(static_cast<size_t>(y) * 40 + static_cast<size_t>(x)) * 4];
        return std::to_string(at[0]) + "," + std::to_string(at[1]) + "," + std::to_string(at[2]);
    };
    view->doAnimationWhenKeyboardMoveWithDuration(0, 20);
    fill();
    // An odd viewport that would hardly be chosen for presenting, so finding it again after
    // swapBuffers shows that the engine's setting survived.
    glViewport(1, 2, 30, 40);
    view->swapBuffers();
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[0] + viewport[1] + viewport[2] + viewport[3], 1 + 2 + 30 + 40) << "the engine's viewport stays";
    // Moved up by 20 pixels: black comes in at the bottom.
    EXPECT_EQ(pixel(5, 0), "0,0,0");
    EXPECT_EQ(pixel(5, 19), "0,0,0");
    // The picture's blue rows 0 to 49 now lie at 20 to 69 and its red begins at 70; its top 20
    // rows fall off the upper edge.
    EXPECT_EQ(pixel(5, 20), "0,0,255");
    EXPECT_EQ(pixel(5, 69), "0,0,255");
    EXPECT_EQ(pixel(5, 70), "255,0,0");
    EXPECT_EQ(pixel(5, 99), "255,0,0");

    // The keyboard, drawn in grey over the bottom 45 pixels, stays at the bottom.
    showKeyboard();
    fill();
    view->swapBuffers();
    // 45 percent of 100 rows is 45, so grey covers rows 0 to 44 whatever the shift. Behind it the
    // picture still sits 20 rows up, with red from row 70.
    EXPECT_EQ(pixel(5, 0), "160,160,160");
    EXPECT_EQ(pixel(5, 44), "160,160,160");
    EXPECT_EQ(pixel(5, 45), "0,0,255");
    EXPECT_EQ(pixel(5, 70), "255,0,0");
    // Presses do not get through while the keyboard is up, so it has to go first.
    view->resignFirstResponder();
    refresh(15);

    // A press at 30 pixels from the window's top is 50 from the moved view's.
    feed({pointer(Type::MouseDown, 5, 30), pointer(Type::MouseUp, 5, 30)});
    // The frame's y is -20, so the press lies at 30 - (-20) = 50 in the view.
    EXPECT_EQ(touches.heard, (Log{"began 0 5,50", "ended 0 5,50"}));
}

}  // namespace
