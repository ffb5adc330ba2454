/*
 * Feeds raw platform touches into a GL view and checks what reaches the delegates registered on
 * the dispatcher behind it. A test registers recorders, calls the view with platform ids and
 * coordinates, then compares the shared log; take() empties that log, so the next check sees only
 * newer calls. The numbers in the log are the slots the view assigned, not the platform ids passed
 * in.
 */
#include "gx/cocoa/GXSet.h"
#include "gx/touch_dispatcher/GXTouchHandler.h"
#include "tests/gx/touch_dispatcher/TouchDispatchTest.h"

#include <gmock/gmock.h>

namespace {

using gx::GXPoint;
using gxtest::Log;
using gxtest::TouchRecorder;

class GXTouchThroughViewTest : public gxtest::TouchDispatchTest {};

TEST_F(GXTouchThroughViewTest, SixFingersGetFiveSlotsAndTheSixthIsNeverDelivered)
{
    TouchRecorder* standard = recorder("standard");
    dispatcher->addStandardDelegate(standard, 0);
    int ids[6] = {11, 12, 13, 14, 15, 16};
    float xs[6] = {1, 2, 3, 4, 5, 6};
    float ys[6] = {1, 2, 3, 4, 5, 6};

    view->handleTouchesBegin(6, ids, xs, ys);
    view->handleTouchesMove(6, ids, xs, ys);
    view->handleTouchesEnd(6, ids, xs, ys);
    EXPECT_EQ(take(), (Log{"standard Began 0 1 2 3 4", "standard Moved 0 1 2 3 4",
                           "standard Ended 0 1 2 3 4"}));

    // The slots are free again here, yet id 16 was never tracked, so its lift must reach nobody.
    int sixth = 16;
    view->lift(sixth, 6, 6);
    EXPECT_TRUE(take().empty());
}

TEST_F(GXTouchThroughViewTest, ANewFingerTakesTheLowestFreeSlot)
{
    TouchRecorder* a = recorder("a");
    dispatcher->addTargetedDelegate(a, 0, true);
    view->press(100, 1, 1);
    view->press(200, 2, 2);
    view->press(300, 3, 3);
    // Id 200 held slot 1. With 0 and 2 still taken, id 400 must get slot 1 back rather than move
    // on to 3.
    view->lift(200, 2, 2);
    view->press(400, 4, 4);
    EXPECT_EQ(take(), (Log{"a began 0", "a began 1", "a began 2", "a ended 1", "a began 1"}));
}

TEST_F(GXTouchThroughViewTest, SixPressesInARowAllArrive)
{
    TouchRecorder* a = recorder("a");
    dispatcher->addTargetedDelegate(a, 0, true);
    // Six is one more than the five slots, so a slot left taken after a lift would show as a
    // changed id or a missing press.
    for (int press = 0; press < 6; ++press) {
        view->press(1000 + press, 5, 5);
        view->lift(1000 + press, 5, 5);
    }
    Log expected;
    for (int press = 0; press < 6; ++press) {
        expected.push_back("a began 0");
        expected.push_back("a ended 0");
    }
    EXPECT_EQ(take(), expected);
}

TEST_F(GXTouchThroughViewTest, RepeatedBeginAndUnknownIdsAreIgnored)
{
    TouchRecorder* a = recorder("a");
    dispatcher->addTargetedDelegate(a, 0, true);
    view->press(7, 5, 5);
    // Id 7 is already down, so this press is dropped whole: no log entry, and the position stays
    // at 5.
    view->press(7, 9, 9);
    view->drag(8, 9, 9);
    view->lift(8, 9, 9);
    EXPECT_EQ(take(), (Log{"a began 0"}));
    EXPECT_EQ(a->lastTouch->getLocationInView().x, 5);

    // An unknown id in the batch must not keep the tracked one from ending.
    int ids[2] = {7, 99};
    float xs[2] = {6, 6};
    float ys[2] = {6, 6};
    view->handleTouchesEnd(2, ids, xs, ys);
    EXPECT_EQ(take(), (Log{"a ended 0"}));
}

TEST_F(GXTouchThroughViewTest, FocusLossCancelsEveryTrackedTouchAndFreesTheSlots)
{
    TouchRecorder* a = recorder("a");
    TouchRecorder* standard = recorder("standard");
    // Passing false lets the standard delegate see touches the targeted one has claimed, which is
    // why both log below.
    dispatcher->addTargetedDelegate(a, 0, false);
    dispatcher->addStandardDelegate(standard, 0);
    view->press(1, 5, 5);
    view->press(2, 6, 6);
    take();

    view->cancelAllTouches();
    // Touches of one set come in address order.
    Log got = take();
    // Two single-touch calls plus one call carrying the whole set.
    ASSERT_EQ(got.size(), 3u);
    EXPECT_THAT(Log(got.begin(), got.begin() + 2),
                ::testing::UnorderedElementsAre("a cancelled 0", "a cancelled 1"));
    EXPECT_EQ(got[2], "standard Cancelled 0 1");
    auto* handler = static_cast<gx::GXTargetedTouchHandler*>(dispatcher->findHandler(a));
    EXPECT_EQ(handler->getClaimedTouches()->count(), 0);
    EXPECT_EQ(view->getTouchInSlot(0), nullptr);

    // The old platform ids are forgotten; new fingers start at slot 0 again.
    view->lift(1, 5, 5);
    view->press(3, 7, 7);
    EXPECT_EQ(take(), (Log{"a began 0", "standard Began 0"}));
}

TEST_F(GXTouchThroughViewTest, TouchesCarryDesignPointsAndTheirHistory)
{
    view->setFrameSize(1136, 640);
    // The scales are 1136 / 480 = 2.3667 and 640 / 320 = 2. No-border uses the larger, so 640 /
    // 2.3667 = 270.42 of the 320 design units stay visible and (320 - 270.42) / 2 = 24.79 are cut
    // off at the top and at the bottom.
    view->setDesignResolutionSize(480, 320, gx::kResolutionNoBorder);
    TouchRecorder* a = recorder("a");
    dispatcher->addTargetedDelegate(a, 0, true);

    view->press(1, 568, 320);
    gx::GXTouch* touch = a->lastTouch;
    ASSERT_NE(touch, nullptr);
    EXPECT_FLOAT_EQ(touch->getLocationInView().x, 240);
    EXPECT_FLOAT_EQ(touch->getLocationInView().y, 160);

    // The touch object from the press is updated in place. This is its first move, so previous and
    // start point are both still the press.
    view->drag(1, 0, 0);
    EXPECT_NEAR(touch->getLocationInView().x, 0, 1e-4);
    EXPECT_NEAR(touch->getLocationInView().y, 24.78873f, 1e-3);
    EXPECT_FLOAT_EQ(touch->getPreviousLocationInView().x, 240);
    EXPECT_FLOAT_EQ(touch->getPreviousLocationInView().y, 160);
    EXPECT_FLOAT_EQ(touch->getStartLocationInView().x, 240);
    EXPECT_FLOAT_EQ(touch->getStartLocationInView().y, 160);
    view->lift(1, 0, 0);
}

}  // namespace
