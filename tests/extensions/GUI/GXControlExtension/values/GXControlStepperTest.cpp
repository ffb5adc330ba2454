// The stepper under real touches: taps on its halves, the label colours,
// wrapping, and the auto-repeat timed by the scheduler.
#include "extensions/GUI/GXControlExtension/GXControlStepper.h"
#include "gx/label_nodes/GXLabelTTF.h"
#include "tests/extensions/GUI/GXControlExtension/values/ValueControlTest.h"

#include <vector>

namespace {

using namespace gx;
using gx::extension::GXControlStepper;

// The stepper shows a label in grey 55 while its half can step and in 147 at the limit, so one
// channel value checked three times is enough.
bool colourIs(GXLabelTTF* label, unsigned char grey)
{
    const gxColor3B c = label->getColor();
    return c.r == grey && c.g == grey && c.b == grey;
}

// A touch's x picks the half: the tests use 180 for minus and 220 or 230 for plus.
class StepperTest : public gxtest::ValueControlTest {
protected:
    // An 80 × 40 stepper centred at (200, 200): minus from x 160 to 200,
    // plus from 200 to 240.
    GXControlStepper* stepper()
    {
        GXControlStepper* s = GXControlStepper::create(fixture("stepper/minus.png"), fixture("stepper/plus.png"));
        EXPECT_NE(s, nullptr);
        m_counter->listen(s);
        place(s, GXPoint(200, 200));
        return s;
    }
    void tap(float x)
    {
        press(x, 200);
        lift(x, 200);
    }
};

// The value starts at 0, the minimum, so minus begins in the colour of a limit and plus does not;
// at the maximum of 100 this is reversed.
TEST_F(StepperTest, TapsStepWithinTheLimitsAndColourTheLabels)
{
    GXControlStepper* s = stepper();
    EXPECT_TRUE(s->getContentSize().equals(GXSize(80, 40)));
    EXPECT_TRUE(colourIs(s->getMinusLabel(), 147));
    EXPECT_TRUE(colourIs(s->getPlusLabel(), 55));
    EXPECT_STREQ(s->getMinusLabel()->getString(), "-");
    tap(180);
    EXPECT_EQ(s->getValue(), 0);
    EXPECT_EQ(m_counter->take(), 1) << "a step at the limit still sends";
    tap(220);
    EXPECT_EQ(s->getValue(), 1);
    EXPECT_EQ(m_counter->take(), 1);
    // Having left the minimum, the minus label takes the available colour again.
    EXPECT_TRUE(colourIs(s->getMinusLabel(), 55));
    s->setValue(100);
    EXPECT_TRUE(colourIs(s->getPlusLabel(), 147));
    tap(220);
    EXPECT_EQ(s->getValue(), 100);
}

// With wrapping on there is no end to step against, so both labels have the available colour even
// at a limit.
TEST_F(StepperTest, WrappingPassesFromOneLimitToTheOther)
{
    GXControlStepper* s = stepper();
    s->setWraps(true);
    EXPECT_TRUE(colourIs(s->getMinusLabel(), 55));
    EXPECT_TRUE(colourIs(s->getPlusLabel(), 55));
    s->setValue(100);
    tap(220);
    EXPECT_EQ(s->getValue(), 0);
    tap(180);
    EXPECT_EQ(s->getValue(), 100) << "minus at the minimum wraps to the maximum";
    // One below the minimum given in code wraps just as a tap on minus does.
    s->setValueWithSendingEvent(-1, false);
    EXPECT_EQ(s->getValue(), 100);
    EXPECT_TRUE(colourIs(s->getPlusLabel(), 55)) << "wrapping leaves the labels";
}

// Runs 150 frames, 2.5 seconds, and notes the time of each change of value. Expected are five
// steps 0.45 s apart, then one after 0.15 s; the next would fall at 2.55 s, past the end.
TEST_F(StepperTest, HoldingPlusRepeatsSlowlyThenEveryTickAndTheReleaseStepsOnce)
{
    GXControlStepper* s = stepper();
    press(220, 200);
    EXPECT_EQ(s->getValue(), 0) << "the press does not step";
    EXPECT_EQ(s->getPlusSprite()->getColor().r, 166);
    std::vector<float> steps;
    double last = s->getValue();
    for (int frame = 1; frame <= 150; ++frame) {
        frames(1);
        if (s->getValue() != last) {
            steps.push_back(frame / 60.0f);
            last = s->getValue();
        }
    }
    const float expected[] = {0.45f, 0.9f, 1.35f, 1.8f, 2.25f, 2.4f};
    ASSERT_EQ(steps.size(), 6u);
    // A timer fires on the first frame at or after its due time, so each step may be up to one
    // frame late.
    for (size_t i = 0; i < steps.size(); ++i)
        EXPECT_NEAR(steps[i], expected[i], 1.0f / 60 + 1e-4f) << "step " << i;
    lift(220, 200);
    // Six repeated steps and one from the release make 7.
    EXPECT_EQ(s->getValue(), 7);
    EXPECT_EQ(s->getPlusSprite()->getColor().r, 255);
    // One second is longer than either repeat interval, so a timer left running would show.
    frames(60);
    EXPECT_EQ(s->getValue(), 7) << "the repeat stopped";
}

// Leaving pauses the repeat without ending the touch, which is why the drag back can start it
// again, whereas a cancel ends it for good.
TEST_F(StepperTest, LeavingTheStepperOrACancelStopsTheRepeat)
{
    GXControlStepper* s = stepper();
    press(220, 200);
    drag(300, 300);
    EXPECT_EQ(s->getTouchedPart(), gx::extension::kGXControlStepperPartNone);
    frames(60);
    EXPECT_EQ(s->getValue(), 0);
    drag(230, 200);
    // Half a second holds just one slow step, at 0.45 s: the repeat begins anew with its long
    // interval.
    frames(30);
    EXPECT_EQ(s->getValue(), 1) << "back inside, the repeat starts again";
    cancel(230, 200);
    EXPECT_EQ(s->getValue(), 1) << "a cancel does not step";
    EXPECT_EQ(s->getPlusSprite()->getColor().r, 255);
    frames(120);
    EXPECT_EQ(s->getValue(), 1) << "nor goes on stepping";
    EXPECT_EQ(GXControlStepper::create(nullptr, fixture("stepper/plus.png")), nullptr);
}

}  // namespace
