// The slider under real touches: values from the track, its events, its
// bounds and allowed values, disabling and a cancelled touch.
#include "extensions/GUI/GXControlExtension/GXControlSlider.h"
#include "tests/extensions/GUI/GXControlExtension/values/ValueControlTest.h"

namespace {

using namespace gx;
using gx::extension::GXControlSlider;

// With the track from x 100 to 300 and a range of 0 to 1, a touch at x means the value (x - 100) /
// 200.
class SliderTest : public gxtest::ValueControlTest {
protected:
    // A slider with a 200-point track whose left end sits at window x 100,
    // its middle at y 200.
    GXControlSlider* slider()
    {
        GXControlSlider* s = GXControlSlider::create(fixturePath("slider/track.png").c_str(),
                                                     fixturePath("slider/progress.png").c_str(),
                                                     fixturePath("slider/thumb.png").c_str());
        EXPECT_NE(s, nullptr);
        m_counter->listen(s);
        place(s, GXPoint(200, 200));
        return s;
    }
};

// Follows one touch through press, drag and release, reading the count after each phase so that
// every event is tied to its cause.
TEST_F(SliderTest, ATouchAtAQuarterOfTheTrackGivesAQuarterAndEachPhaseSendsValueChanged)
{
    GXControlSlider* s = slider();
    EXPECT_TRUE(s->getContentSize().equals(GXSize(200, 30)));
    EXPECT_EQ(s->getValue(), 0);
    press(150, 200);
    // (150 - 100) / 200 = 0.25; the thumb's position and the width of the progress picture below
    // are the same 50 points along the track.
    EXPECT_FLOAT_EQ(s->getValue(), 0.25f);
    EXPECT_EQ(m_counter->take(), 1);
    EXPECT_TRUE(s->isSelected());
    EXPECT_EQ(s->getThumbSprite()->getColor().r, 166);
    EXPECT_FLOAT_EQ(s->getThumbSprite()->getPosition().x, 50);
    EXPECT_FLOAT_EQ(s->getProgressSprite()->getTextureRect().size.width, 50);
    // The finger is now 60 points above the slider's middle: once claimed, the touch keeps
    // steering, and just its x counts.
    drag(200, 260);
    EXPECT_FLOAT_EQ(s->getValue(), 0.5f);
    EXPECT_EQ(m_counter->take(), 1);
    lift(200, 260);
    EXPECT_FLOAT_EQ(s->getValue(), 0.5f);
    EXPECT_EQ(m_counter->take(), 1) << "the release sends too";
    EXPECT_FALSE(s->isSelected());
    EXPECT_EQ(s->getThumbSprite()->getColor().r, 255);
}

// A bound that would cross the other moves it to stay 1 apart, and the value is pulled into the
// new range.
TEST_F(SliderTest, TheBoundsPushEachOtherAndTheAllowedValuesCapOnlyTouches)
{
    GXControlSlider* s = slider();
    s->setMinimumValue(5);
    // 5 is above the old maximum of 1, which becomes 5 + 1; the value rises from 0 to 5.
    EXPECT_EQ(s->getMaximumValue(), 6);
    EXPECT_EQ(s->getValue(), 5);
    s->setMaximumValue(2);
    // 2 is below the minimum of 5, which becomes 2 - 1; the value drops from 5 to 2.
    EXPECT_EQ(s->getMinimumValue(), 1);
    EXPECT_EQ(s->getValue(), 2);
    // Back to 0 to 1, so that track positions read as fractions again.
    s->setMinimumValue(0);
    s->setMaximumValue(1);

    press(390, 200);
    EXPECT_FLOAT_EQ(s->getValue(), 1) << "beyond the track's end: the maximum allowed";
    lift(390, 200);
    s->setMaximumAllowedValue(0.5f);
    // x 290 alone would mean 0.95; the allowed maximum holds it at 0.5.
    press(290, 200);
    EXPECT_FLOAT_EQ(s->getValue(), 0.5f);
    lift(290, 200);
    s->setValue(0.8f);
    // A value set in code may pass the allowed maximum, while 7 below is still held to the
    // slider's own maximum.
    EXPECT_FLOAT_EQ(s->getValue(), 0.8f);
    s->setValue(7);
    EXPECT_FLOAT_EQ(s->getValue(), 1);
    // Drops the events of the touches and calls above, so that the next count belongs to the
    // repeated value alone.
    m_counter->take();
    s->setValue(1);
    EXPECT_EQ(m_counter->take(), 1) << "the same value sends again";
}

TEST_F(SliderTest, ADisabledSliderDimsItsThumbAndRefusesTouches)
{
    GXControlSlider* s = slider();
    s->setEnabled(false);
    EXPECT_EQ(s->getThumbSprite()->getOpacity(), 128);
    press(150, 200);
    EXPECT_EQ(s->getValue(), 0);
    EXPECT_EQ(m_counter->take(), 0);
    lift(150, 200);
    s->setEnabled(true);
    EXPECT_EQ(s->getThumbSprite()->getOpacity(), 255);
}

// The value stays where the last drag left it, (250 - 100) / 200 = 0.75; the cancel just ends the
// selection.
TEST_F(SliderTest, ACancelledTouchReleasesTheThumbWithoutAValue)
{
    GXControlSlider* s = slider();
    press(150, 200);
    drag(250, 200);
    // Clears the events of the press and the drag before the cancel is measured.
    m_counter->take();
    cancel(250, 200);
    EXPECT_EQ(m_counter->take(), 0);
    EXPECT_FLOAT_EQ(s->getValue(), 0.75f);
    EXPECT_FALSE(s->isSelected());
    EXPECT_EQ(s->getThumbSprite()->getColor().r, 255);
}

TEST_F(SliderTest, AMissingPictureOrSpriteGivesNoSlider)
{
    EXPECT_EQ(GXControlSlider::create(fixturePath("slider/none.png").c_str(), fixturePath("slider/progress.png").c_str(),
                                      fixturePath("slider/thumb.png").c_str()),
              nullptr);
    // Here a null sprite is passed in directly, where the call above names a picture that does not
    // exist.
    EXPECT_EQ(GXControlSlider::create(fixture("slider/track.png"), nullptr, fixture("slider/thumb.png")), nullptr);
}

}  // namespace
