// Scroll views driven by real touches through the GL view and the touch
// dispatcher. The window is 64 x 64 points on 64 pixels (scale 1) and the
// headless screen has 160 dots per inch, so a drag starts after 7 points.
#include "extensions/GUI/GXScrollView/GXScrollView.h"

#include "gx/cocoa/GXArray.h"
#include "gx/touch_dispatcher/GXTouchDispatcher.h"
#include "gx/touch_dispatcher/GXTouchHandler.h"
#include "tests/extensions/GUI/GXScrollView/ScrollViewTest.h"

#include <cmath>
#include <vector>

namespace {

using namespace gx;
using namespace gx::extension;
using gxtest::Log;

// Offset the touch cases start from; their expected moves are added to it. With 400-point content
// in a 40-point view, y may run from -360 to 0, so -80 leaves room both ways. The x offset of 0
// already sits on its upper bound, so the rightward cases also rely on bouncing being on.
constexpr GXPoint kStart(0, -80);

// Fixture for the touch tests. makeView puts a view in the scene and endCase takes it out again,
// so a test can run many cases in a row on the same finger ids. The view covers window points 12
// to 52 on both axes, and the coordinates in the cases are chosen against that square.
class ScrollViewTouchTest : public gxtest::ScrollViewTest {
protected:
    // A 40 x 40 view at (12, 12) onto content of the given size, running.
    GXScrollView* makeView(GXScrollViewDirection direction, const GXSize& content, const GXPoint& offset)
    {
        GXScrollView* view = GXScrollView::create(GXSize(40, 40));
        view->setPosition(GXPoint(12, 12));
        view->setDirection(direction);
        view->setContentSize(content);
        view->setContentOffset(offset);
        scene->addChild(view);
        // The delegate is attached last, so the offset and size set above leave no entries in the
        // log.
        view->setDelegate(&delegate);
        return view;
    }

    // Ends a case so that the next one starts clean. The fingers are cancelled while the view is
    // still in the scene, since the next case presses the same ids again. The log is drained last
    // because the cancel and the removal may still add to it. The view pointer must not be used
    // afterwards.
    void endCase(GXScrollView* view)
    {
        GXEGLView::sharedOpenGLView()->cancelAllTouches();
        view->removeFromParentAndCleanup(true);
        delegate.take();
    }

    // Log shared by the views of a test. Reading its log member leaves the entries in place, while
    // take() hands them out and empties it, so a second take() shows just what came in between.
    gxtest::ScrollLog delegate;
};

TEST_F(ScrollViewTouchTest, ANewViewRegistersOneByOneWithoutSwallowing)
{
    GXScrollView* view = GXScrollView::create();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->getViewSize().equals(GXSize(200, 200)));
    EXPECT_TRUE(view->isTouchEnabled());
    EXPECT_TRUE(view->isBounceable());
    EXPECT_TRUE(view->isClippingToBounds());
    EXPECT_EQ(view->getDirection(), kGXScrollViewDirectionBoth);
    EXPECT_EQ(view->getZoomScale(), 1);
    GXNode* container = view->getContainer();
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->getParent(), view);
    EXPECT_TRUE(container->getAnchorPoint().equals(GXPoint(0, 0)));
    EXPECT_FALSE(container->isIgnoreAnchorPointForPosition());

    // The priority is set before the view enters the scene, and the handler looked up afterwards
    // must carry it. The cast to the targeted handler type is what tells one-by-one delivery from
    // the standard kind.
    view->setTouchPriority(-5);
    scene->addChild(view);
    GXTouchHandler* handler = m_director->getTouchDispatcher()->findHandler(view);
    GXTargetedTouchHandler* targeted = dynamic_cast<GXTargetedTouchHandler*>(handler);
    ASSERT_NE(targeted, nullptr);
    EXPECT_EQ(targeted->getPriority(), -5);
    EXPECT_FALSE(targeted->isSwallowsTouches());

    // Its content size is the container's; its own box stays the view.
    view->setContentSize(GXSize(300, 500));
    // The two sizes differ on purpose: getContentSize answers for the container, while boundingBox
    // keeps the 200 x 200 of the view. Code that needs the visible frame has to use the box.
    EXPECT_TRUE(view->getContentSize().equals(GXSize(300, 500)));
    EXPECT_TRUE(container->getContentSize().equals(GXSize(300, 500)));
    EXPECT_TRUE(view->boundingBox().size.equals(GXSize(200, 200)));
}

// One touch event. x and y are absolute positions in window points, not distances, so the movement
// of a step is its difference from the finger's previous step.
struct Step {
    char kind;  // p press, m move, l lift, c cancel
    int id;
    float x, y;
};

// Each case builds its own view, replays its steps and compares the final state and the whole log.
// No frame is stepped here, so what is checked happens inside the touch callbacks themselves and
// not in a timer or an action.
TEST_F(ScrollViewTouchTest, TouchSequencesAgainstTheThresholdTheAxesAndTheFingerCount)
{
    constexpr auto V = kGXScrollViewDirectionVertical;
    constexpr auto H = kGXScrollViewDirectionHorizontal;
    constexpr auto B = kGXScrollViewDirectionBoth;
    struct Case {
        const char* name;
        GXScrollViewDirection direction;
        std::vector<Step> steps;
        // Expected change of the offset from kStart. It is smaller than the finger's path, since
        // the stretch up to the threshold is not made up for.
        GXPoint moved;
        // touchMoved turns true once the threshold is passed. dragging is already true while a
        // single finger is down, so a press with a short move gives false and true.
        bool touchMoved, dragging;
        // Number of touches the view keeps at the end; a refused finger is not counted.
        unsigned int held;
        Log heard;
    };
    // Worked numbers: from y 20 to 27.5 is 7.5 points, past the threshold, so the drag starts and
    // one scroll is reported without movement; going on to 31.5 adds 4. Along both axes a move of
    // (5, 5) counts as 7.07 points. A finger that leaves at 58 and returns at 50 moves the content
    // by -8, because the position outside is remembered although it scrolled nothing. Two fingers
    // going from 20 to 30 points apart would mean a factor of 1.5, yet the scale stays 1.
    const Case cases[] = {
        {"vertical: 6.5 points along y move nothing", V, {{'p', 1, 30, 30}, {'m', 1, 30, 36.5f}},
         GXPoint(0, 0), false, true, 1, {}},
        {"vertical: any distance along x moves nothing", V,
         {{'p', 1, 20, 30}, {'m', 1, 50, 31}, {'m', 1, 14, 33}}, GXPoint(0, 0), false, true, 1, {}},
        {"vertical: the first move past 7 points only starts the drag", V,
         {{'p', 1, 30, 20}, {'m', 1, 30, 27.5f}}, GXPoint(0, 0), true, true, 1, {"scroll"}},
        {"vertical: later moves follow the finger along y alone", V,
         {{'p', 1, 30, 20}, {'m', 1, 30, 27.5f}, {'m', 1, 35, 31.5f}}, GXPoint(0, 4), true, true, 1,
         {"scroll", "scroll"}},
        {"horizontal: y is ignored, x followed", H,
         {{'p', 1, 20, 30}, {'m', 1, 21, 50}, {'m', 1, 28, 50}, {'m', 1, 31, 45}}, GXPoint(3, 0), true, true, 1,
         {"scroll", "scroll"}},
        {"both: the length of the move counts", B,
         {{'p', 1, 20, 20}, {'m', 1, 25, 25}, {'m', 1, 27, 28}}, GXPoint(2, 3), true, true, 1,
         {"scroll", "scroll"}},
        {"a press outside the view is refused", V, {{'p', 1, 5, 5}, {'m', 1, 5, 30}}, GXPoint(0, 0), false,
         false, 0, {}},
        {"a move that leaves the view moves nothing", V,
         {{'p', 1, 30, 40}, {'m', 1, 30, 48}, {'m', 1, 30, 58}}, GXPoint(0, 0), true, true, 1, {"scroll"}},
        {"back inside, the finger is followed from where it left", V,
         {{'p', 1, 30, 40}, {'m', 1, 30, 48}, {'m', 1, 30, 58}, {'m', 1, 30, 50}}, GXPoint(0, -8), true, true, 1,
         {"scroll", "scroll"}},
        {"a second finger once the drag moved is refused", V,
         {{'p', 1, 30, 20}, {'m', 1, 30, 30}, {'p', 2, 40, 40}, {'m', 2, 40, 20}}, GXPoint(0, 0), true, true, 1,
         {"scroll"}},
        {"a third finger is refused", B, {{'p', 1, 20, 20}, {'p', 2, 40, 40}, {'p', 3, 30, 30}}, GXPoint(0, 0),
         false, false, 2, {}},
        {"after init a pinch keeps the scale at 1 yet reports zoom and scroll", B,
         {{'p', 1, 20, 30}, {'p', 2, 40, 30}, {'m', 2, 50, 30}}, GXPoint(0, 0), false, false, 2,
         {"zoom", "scroll"}},
        {"fingers that start at one point give no zoom", B,
         {{'p', 1, 30, 30}, {'p', 2, 30, 30}, {'m', 2, 45, 30}}, GXPoint(0, 0), false, false, 2, {}},
        {"lifting the last finger ends the drag", V, {{'p', 1, 30, 20}, {'m', 1, 30, 30}, {'l', 1, 30, 30}},
         GXPoint(0, 0), false, false, 0, {"scroll"}},
        {"a cancelled finger ends the drag", V, {{'p', 1, 30, 20}, {'m', 1, 30, 30}, {'c', 1, 30, 30}},
         GXPoint(0, 0), false, false, 0, {"scroll"}},
        {"one of two fingers lifted leaves a pinch that never drags", B,
         {{'p', 1, 20, 30}, {'p', 2, 40, 30}, {'l', 2, 40, 30}, {'m', 1, 40, 40}}, GXPoint(0, 0), false, false, 1,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GXScrollView* view = makeView(c.direction, GXSize(400, 400), kStart);
        // Makes sure the log compared below holds nothing but the reports caused by the steps.
        delegate.take();
        for (const Step& s : c.steps) {
            switch (s.kind) {
            case 'p': press(s.id, s.x, s.y); break;
            case 'm': drag(s.id, s.x, s.y); break;
            case 'l': lift(s.id, s.x, s.y); break;
            default: cancel(s.id, s.x, s.y); break;
            }
        }
        const GXPoint offset = view->getContentOffset();
        // Compared with a tolerance because the offset is built up from differences of float
        // positions.
        EXPECT_NEAR(offset.x, kStart.x + c.moved.x, 1e-3) << "x";
        EXPECT_NEAR(offset.y, kStart.y + c.moved.y, 1e-3) << "y";
        EXPECT_EQ(view->isTouchMoved(), c.touchMoved);
        EXPECT_EQ(view->isDragging(), c.dragging);
        EXPECT_EQ(view->getTouches()->count(), c.held);
        EXPECT_EQ(view->getZoomScale(), 1);
        EXPECT_EQ(delegate.log, c.heard);
        endCase(view);
    }
}

// Content of 100 points in a 40-point view allows offsets from -60 to 0. From -55, the move from
// 28 to 38 gives -45 and the one to 51 gives -32, both in range and followed exactly. From -5, a
// move of 20 would give 15 and is held at 0. The first drag of 8 points just passes the threshold.
TEST_F(ScrollViewTouchTest, AViewThatDoesNotBounceClampsTheDrag)
{
    GXScrollView* view = makeView(kGXScrollViewDirectionVertical, GXSize(40, 100), GXPoint(0, -55));
    view->setBounceable(false);
    press(1, 30, 20);
    drag(1, 30, 28);
    drag(1, 30, 38);
    EXPECT_EQ(view->getContentOffset().y, -45);
    drag(1, 30, 51);
    EXPECT_EQ(view->getContentOffset().y, -32);
    lift(1, 30, 51);
    endCase(view);

    view = makeView(kGXScrollViewDirectionVertical, GXSize(40, 100), GXPoint(0, -5));
    view->setBounceable(false);
    press(1, 30, 20);
    drag(1, 30, 28);
    drag(1, 30, 48);
    EXPECT_EQ(view->getContentOffset().y, 0) << "no further than the top of the content";
    endCase(view);
}

// The finger stays down at the GL view while the scroll view stops listening, so the later move
// must find no handler. The offset is still the starting one, since the single move before the
// switch went into starting the drag.
TEST_F(ScrollViewTouchTest, SwitchingTouchOffDropsTheFingersAndTheDrag)
{
    GXScrollView* view = makeView(kGXScrollViewDirectionVertical, GXSize(40, 400), kStart);
    press(1, 30, 20);
    drag(1, 30, 30);
    ASSERT_TRUE(view->isTouchMoved());
    view->setTouchEnabled(false);
    EXPECT_FALSE(view->isDragging());
    EXPECT_FALSE(view->isTouchMoved());
    EXPECT_EQ(view->getTouches()->count(), 0u);
    EXPECT_EQ(m_director->getTouchDispatcher()->findHandler(view), nullptr);
    drag(1, 30, 40);
    EXPECT_EQ(view->getContentOffset().y, kStart.y);
    endCase(view);
}

TEST_F(ScrollViewTouchTest, AHiddenViewTakesNoTouch)
{
    GXScrollView* view = makeView(kGXScrollViewDirectionVertical, GXSize(40, 400), kStart);
    // The view remains in the scene and the press lies inside its square, so being hidden is the
    // one reason for refusing it.
    view->setVisible(false);
    press(1, 30, 20);
    EXPECT_EQ(view->getTouches()->count(), 0u);
    endCase(view);
}

// Deceleration: drag, release, then step frame by frame.
class DecelerationTest : public ScrollViewTouchTest {
protected:
    // Drags by `delta` along the view's axis after the threshold and lifts:
    // the last move, and so the speed, is delta points per frame. The frame
    // after the release only arms the per-frame timer: nothing moves yet.
    void flick(GXScrollViewDirection direction, float delta)
    {
        // The first 8 points pass the threshold without moving the content, so the second move is
        // the one that scrolls and sets the speed. The finger is lifted where that move ended,
        // which adds no distance. With a delta of 10 along y the positions are 20, 28 and 38, all
        // inside the view; a larger delta has to stay below 52.
        const bool vertical = direction == kGXScrollViewDirectionVertical;
        const float x = vertical ? 30 : 20, y = vertical ? 20 : 30;
        press(1, x, y);
        drag(1, vertical ? x : x + 8, vertical ? y + 8 : y);
        drag(1, vertical ? x : x + 8 + delta, vertical ? y + 8 + delta : y);
        lift(1, vertical ? x : x + 8 + delta, vertical ? y + 8 + delta : y);
        frame();
    }
};

// Recomputes the motion next to the view: a step of the full delta first, then 0.95 of the last
// step, so a delta of 10 gives 10, 9.5, 9.025 and so on. It checks the offset in each frame up to
// the stop, then that the view either rests or returns to its bound.
TEST_F(DecelerationTest, EachFrameMovesByTheLastSpeedTimesPointNineFiveUntilAStopRuleHolds)
{
    constexpr auto V = kGXScrollViewDirectionVertical;
    constexpr auto H = kGXScrollViewDirectionHorizontal;
    struct Case {
        const char* name;
        GXScrollViewDirection direction;
        bool bounceable;
        float start, delta;
        // Last frame that still moves by the speed. For a delta of 10 the speed after 44 frames is
        // about 1.05 and after 45 about 0.99, which ends it at 45.
        int stopFrame;
        // NAN marks a case that stops inside the range and is not relocated. It has to be tested
        // with isnan, as NAN compares unequal even to itself.
        float settled;  // where the container ends along the axis
    };
    // A 40-point view onto 400 points: the insets are 8 beyond the offsets
    // 0 and -360.
    const Case cases[] = {
        {"slow: at most 1 point a frame", V, true, -200, 10, 45, NAN},
        {"a last move of 0.5 stops after one frame", V, true, -200, 0.5f, 1, NAN},
        {"past the upper inset, then back to the top", V, true, -20, 10, 2, 0},
        {"exactly on the upper inset", V, true, -12, 10, 1, 0},
        {"past the lower inset, then back to the end", V, true, -355, -10, 1, -360},
        {"not bouncing: x sits on its bound from the start", V, false, -200, 10, 1, NAN},
        {"horizontal: past the inset on the left", H, true, -20, 10, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool vertical = c.direction == V;
        const GXSize content = vertical ? GXSize(40, 400) : GXSize(400, 40);
        GXScrollView* view =
            makeView(c.direction, content, vertical ? GXPoint(0, c.start) : GXPoint(c.start, 0));
        view->setBounceable(c.bounceable);
        flick(c.direction, c.delta);
        auto along = [&] { return vertical ? view->getContentOffset().y : view->getContentOffset().x; };
        // Confirms the starting point for the loop: the flick moved by delta once, and the frame
        // it steps itself moved nothing.
        ASSERT_FLOAT_EQ(along(), c.start + c.delta);

        float expected = c.start + c.delta;
        float speed = c.delta;
        for (int k = 1; k <= c.stopFrame; ++k) {
            expected += speed;
            speed *= 0.95f;
            frame();
            ASSERT_NEAR(along(), expected, 1e-3) << "frame " << k;
        }
        const float stopped = along();
        delegate.take();
        frame();
        if (std::isnan(c.settled)) {
            EXPECT_EQ(along(), stopped) << "no deceleration after the stop";
            EXPECT_TRUE(delegate.take().empty());
        } else {
            // One more deceleration frame would have put the container at expected + speed; the
            // relocation has taken over instead. The ten frames after it cover the rest of the
            // 0.15 s move.
            EXPECT_NE(along(), expected + speed) << "no deceleration after the stop";
            frame(10);
            EXPECT_FLOAT_EQ(along(), c.settled) << "relocated";
            const Log heard = delegate.take();
            ASSERT_GE(heard.size(), 2u);
            EXPECT_EQ(Log(heard.end() - 2, heard.end()), (Log{"scroll", "event"}));
        }
        endCase(view);
    }
}

TEST_F(DecelerationTest, TheBounceBackTakesPointOneFiveSecondsAndEndsWithScrollThenEvent)
{
    // Starting at 30 puts the content well past the inset at 8. The flick of 0.5 gives 30.5 and
    // the first deceleration frame 31, so one frame is enough to trigger the relocation.
    GXScrollView* view = makeView(kGXScrollViewDirectionVertical, GXSize(40, 400), GXPoint(0, 30));
    flick(kGXScrollViewDirectionVertical, 0.5f);
    delegate.take();
    frame();  // 31 is past the upper inset: the relocation starts
    EXPECT_EQ(delegate.take(), Log{"scroll"});
    // The move starts from its first frame, the per-frame report (armed in
    // that frame) from the next; the move takes nine more frames.
    Log heard;
    int frames = 0;
    // The limit of 20 keeps the test from hanging if the closing event does not arrive. The checks
    // inside skip frame 1, where the report is only being armed, and the frames from 10 on, where
    // the end may fall.
    while (frames < 20 && (heard.empty() || heard.back() != "event")) {
        frame();
        ++frames;
        const Log now = delegate.take();
        heard.insert(heard.end(), now.begin(), now.end());
        if (frames >= 2 && frames < 10) {
            EXPECT_EQ(now, Log{"scroll"}) << "frame " << frames;
            EXPECT_GT(view->getContentOffset().y, 0);
        }
    }
    // One starting frame and nine moving ones (0.15 x 60) make 10; one frame more is tolerated.
    EXPECT_GE(frames, 10);
    EXPECT_LE(frames, 11) << "0.15 s at 60 frames a second";
    EXPECT_EQ(view->getContentOffset().y, 0);
    EXPECT_EQ(Log(heard.end() - 2, heard.end()), (Log{"scroll", "event"}));
    endCase(view);
}

// The deceleration has speed left when the second press comes: the offset went from -190 to -180
// and would go on by 9.5. After the lift it must not resume, because this touch did not pass the
// threshold.
TEST_F(DecelerationTest, ANewTouchStopsTheDecelerationAtItsNextFrame)
{
    GXScrollView* view = makeView(kGXScrollViewDirectionVertical, GXSize(40, 400), GXPoint(0, -200));
    flick(kGXScrollViewDirectionVertical, 10);
    frame();
    const float y = view->getContentOffset().y;
    press(2, 30, 30);
    frame(3);
    EXPECT_EQ(view->getContentOffset().y, y);
    lift(2, 30, 30);
    frame(3);
    EXPECT_EQ(view->getContentOffset().y, y) << "a tap starts no deceleration";
    endCase(view);
}

TEST_F(DecelerationTest, ACancelledDragDoesNotDecelerate)
{
    // Same path as a flick of 10, written out because flick ends with a lift. Up to the cancel the
    // two are identical, so a container that stays put shows that the cancel drops the speed.
    GXScrollView* view = makeView(kGXScrollViewDirectionVertical, GXSize(40, 400), GXPoint(0, -200));
    press(1, 30, 20);
    drag(1, 30, 28);
    drag(1, 30, 38);
    cancel(1, 30, 38);
    const float y = view->getContentOffset().y;
    frame(3);
    EXPECT_EQ(view->getContentOffset().y, y);
    endCase(view);
}

}  // namespace
