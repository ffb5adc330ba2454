/*
 * Checks that the director holds the touch and keypad dispatchers, and that a view given its touch
 * dispatcher passes touches on in design coordinates. Both tests use the shared director, so what
 * they change outlasts them: the first takes its delegate off again and the second puts the
 * original touch dispatcher back. Retain counts are compared as exact numbers, with the test's own
 * reference included.
 */
#include "gx/GXDirector.h"
#include "gx/keypad_dispatcher/GXKeypadDispatcher.h"
#include "gx/touch_dispatcher/GXTouchDispatcher.h"
#include "tests/gx/platform/TestGLView.h"
#include "tests/gx/touch_dispatcher/TouchRecorder.h"

#include <gtest/gtest.h>

namespace {

using gx::GXDirector;
using gx::GXTouchDispatcher;

TEST(GXDirectorTouchTest, TheViewDeliversToTheDirectorsDispatcher)
{
    GXDirector* director = GXDirector::sharedDirector();
    GXTouchDispatcher* dispatcher = director->getTouchDispatcher();
    ASSERT_NE(dispatcher, nullptr);
    ASSERT_NE(director->getKeypadDispatcher(), nullptr);
    EXPECT_TRUE(dispatcher->isDispatchEvents());

    std::vector<std::string> log;
    gxtest::TouchRecorder* button = new gxtest::TouchRecorder("button", &log);
    dispatcher->addTargetedDelegate(button, -128, true);
    {
        gxtest::TestGLView view;
        view.setFrameSize(960, 640);
        // The frame is twice the design size on both axes, so a press at (200,100) is reported at
        // (100,50).
        view.setDesignResolutionSize(480, 320, gx::kResolutionShowAll);
        view.setTouchDelegate(dispatcher);
        view.press(42, 200, 100);
        EXPECT_FLOAT_EQ(button->lastTouch->getLocationInView().x, 100);
        EXPECT_FLOAT_EQ(button->lastTouch->getLocationInView().y, 50);
        view.lift(42, 200, 100);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"button began 0", "button ended 0"}));
    dispatcher->removeDelegate(button);
    button->release();
}

TEST(GXDirectorTouchTest, ReplacedDispatchersAreRetainedAndTheOldOnesReleased)
{
    GXDirector* director = GXDirector::sharedDirector();
    GXTouchDispatcher* replacement = new GXTouchDispatcher();
    replacement->init();
    GXTouchDispatcher* original = director->getTouchDispatcher();
    // Without this reference the director's release below could destroy the original, which is
    // still needed.
    original->retain();

    director->setTouchDispatcher(replacement);
    EXPECT_EQ(director->getTouchDispatcher(), replacement);
    EXPECT_EQ(replacement->retainCount(), 2u);
    EXPECT_EQ(original->retainCount(), 1u);
    // Setting the dispatcher already in place must leave its count unchanged.
    director->setTouchDispatcher(replacement);
    EXPECT_EQ(replacement->retainCount(), 2u);

    director->setTouchDispatcher(original);
    original->release();
    EXPECT_EQ(replacement->retainCount(), 1u);
    replacement->release();

    gx::GXKeypadDispatcher* keypad = new gx::GXKeypadDispatcher();
    director->setKeypadDispatcher(keypad);
    EXPECT_EQ(keypad->retainCount(), 2u);
    keypad->release();
    EXPECT_EQ(director->getKeypadDispatcher(), keypad);
}

}  // namespace
