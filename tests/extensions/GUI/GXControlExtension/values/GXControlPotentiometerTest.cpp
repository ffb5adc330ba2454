// The potentiometer turned by real touches: a quarter turn, crossing
// 12 and 6 o'clock, its bounds and a cancelled touch.
#include "extensions/GUI/GXControlExtension/GXControlPotentiometer.h"
#include "gx/misc_nodes/GXProgressTimer.h"
#include "tests/extensions/GUI/GXControlExtension/values/ValueControlTest.h"

namespace {

using namespace gx;
using gx::extension::GXControlPotentiometer;

// The knob covers 150 to 250 on both axes, and the tests turn it by points around its centre, with
// 12 o'clock straight up.
class PotentiometerTest : public gxtest::ValueControlTest {
protected:
    // A 100 × 100 knob centred at (200, 200).
    GXControlPotentiometer* knob()
    {
        GXControlPotentiometer* p = GXControlPotentiometer::create(fixturePath("potentiometer/track.png").c_str(),
                                                                   fixturePath("potentiometer/progress.png").c_str(),
                                                                   fixturePath("potentiometer/thumb.png").c_str());
        EXPECT_NE(p, nullptr);
        m_counter->listen(p);
        place(p, GXPoint(200, 200));
        return p;
    }
};

// Starts at 12 o'clock, 40 points above the centre, and goes to 3 o'clock in two drags of 45
// degrees each, whose turns must add up.
TEST_F(PotentiometerTest, AQuarterTurnClockwiseGivesAQuarter)
{
    GXControlPotentiometer* p = knob();
    press(200, 240);
    EXPECT_TRUE(p->isSelected());
    EXPECT_EQ(p->getThumbSprite()->getColor().r, 166);
    drag(228, 228);
    drag(240, 200);
    // 90 of 360 degrees is 0.25 of the range from 0 to 1; the progress timer shows it as 25
    // percent and the thumb as a rotation of 90.
    EXPECT_NEAR(p->getValue(), 0.25f, 1e-5f);
    EXPECT_NEAR(p->getProgressTimer()->getPercentage(), 25, 1e-3f);
    EXPECT_NEAR(p->getThumbSprite()->getRotation(), 90, 1e-3f);
    // One event for each drag; the press has added none.
    EXPECT_EQ(m_counter->take(), 2);
    lift(240, 200);
    EXPECT_FALSE(p->isSelected());
    EXPECT_EQ(p->getThumbSprite()->getColor().r, 255);
    press(290, 290);
    EXPECT_FALSE(p->isSelected()) << "outside the knob";
    lift(290, 290);
}

// The angle flips sign or wraps at these points, so a plain difference could read a small turn as
// nearly a full one. Starting from 0.5 leaves room for a turn either way.
TEST_F(PotentiometerTest, CrossingTwelveOrSixDoesNotJumpAFullRange)
{
    GXControlPotentiometer* p = knob();
    p->setValue(0.5f);
    press(190, 240);
    drag(210, 240);
    // From (-10, 40) to (10, 40) around the centre is 2 × atan(10 / 40) = 28.07 degrees clockwise,
    // giving about 0.578.
    EXPECT_NEAR(p->getValue(), 0.5f + 28.07f / 360, 1e-3f);
    lift(210, 240);
    p->setValue(0.5f);
    press(190, 160);
    drag(210, 160);
    // The same move from left to right below the centre runs anticlockwise, so the value falls to
    // about 0.422.
    EXPECT_NEAR(p->getValue(), 0.5f - 28.07f / 360, 1e-3f);
    lift(210, 160);
}

// Setting the minimum sends the value to the maximum, and setting the maximum sends it to the
// minimum.
TEST_F(PotentiometerTest, NewBoundsMoveTheValueToTheOtherBound)
{
    GXControlPotentiometer* p = knob();
    p->setValue(0.5f);
    p->setMinimumValue(0.2f);
    EXPECT_FLOAT_EQ(p->getValue(), 1);
    p->setMaximumValue(0.8f);
    EXPECT_FLOAT_EQ(p->getValue(), 0.2f);
    // A minimum of 3 passes the maximum of 0.8, which is pushed to 3 + 1 = 4, and the value
    // follows it.
    p->setMinimumValue(3);
    EXPECT_FLOAT_EQ(p->getMaximumValue(), 4);
    EXPECT_FLOAT_EQ(p->getValue(), 4);
    p->setEnabled(false);
    EXPECT_EQ(p->getThumbSprite()->getOpacity(), 128);
}

TEST_F(PotentiometerTest, ACancelledTouchReleasesWithoutTurning)
{
    GXControlPotentiometer* p = knob();
    press(200, 240);
    drag(240, 200);
    m_counter->take();
    // The cancel comes at 6 o'clock, a further quarter turn, so a cancel treated as a drag would
    // show up as 0.5.
    cancel(200, 160);
    EXPECT_EQ(m_counter->take(), 0);
    EXPECT_NEAR(p->getValue(), 0.25f, 1e-5f);
    EXPECT_FALSE(p->isSelected());
    EXPECT_EQ(p->getThumbSprite()->getColor().r, 255);
    EXPECT_EQ(GXControlPotentiometer::create(fixturePath("potentiometer/none.png").c_str(),
                                             fixturePath("potentiometer/progress.png").c_str(),
                                             fixturePath("potentiometer/thumb.png").c_str()),
              nullptr);
}

}  // namespace
