// The switch under real touches: taps, drags, the clamped face, its slide
// and the mask's pixels.
#include "extensions/GUI/GXControlExtension/GXControlSwitch.h"
#include "gx/layers_scenes_transitions_nodes/GXLayerColor.h"
#include "gx/platform/GXEGLView.h"
#include "tests/extensions/GUI/GXControlExtension/values/ValueControlTest.h"

#include <vector>

namespace {

using namespace gx;
using gx::extension::GXControlSwitch;

// The face slides between offset 0, on, and offset -60, off. Tests move it by finger or by setOn
// and read that offset.
class SwitchTest : public gxtest::ValueControlTest {
protected:
    // An 80 × 40 switch centred at (200, 200): its face spans x 160 to 240.
    GXControlSwitch* makeSwitch()
    {
        GXControlSwitch* s = GXControlSwitch::create(fixture("switch/mask.png"), fixture("switch/on.png"),
                                                     fixture("switch/off.png"), fixture("switch/thumb.png"));
        EXPECT_NE(s, nullptr);
        m_counter->listen(s);
        place(s, GXPoint(200, 200));
        return s;
    }
};

// The state and the event come at the release, while the face takes time to follow; hence the
// frames before its offset is read.
TEST_F(SwitchTest, ATapToggles)
{
    GXControlSwitch* s = makeSwitch();
    EXPECT_TRUE(s->isOn());
    EXPECT_TRUE(s->getContentSize().equals(GXSize(80, 40)));
    EXPECT_EQ(s->getSwitchSprite()->getOffPosition(), -60);
    press(200, 200);
    EXPECT_EQ(s->getSwitchSprite()->getThumbSprite()->getColor().r, 166);
    lift(200, 200);
    EXPECT_FALSE(s->isOn());
    EXPECT_EQ(m_counter->take(), 1);
    // 15 frames are 0.25 s, enough for the slide to finish.
    frames(15);
    EXPECT_FLOAT_EQ(s->getSwitchSprite()->getSliderXPosition(), -60) << "slid to the off side in 0.2 s";
    press(200, 200);
    lift(200, 200);
    EXPECT_TRUE(s->isOn());
    EXPECT_EQ(m_counter->take(), 1);
}

// A tap toggles, but a drag decides by the side of the middle, x 200, where the finger lifts.
// Released at 180, a switch that is off stays off and still sends one event.
TEST_F(SwitchTest, ADragReleasedLeftOfTheMiddleTurnsItOffEvenWhenOffAlready)
{
    GXControlSwitch* s = makeSwitch();
    s->setOn(false);
    m_counter->take();
    // The two moves make this a drag; a press and release in one place would have turned the
    // switch on.
    press(220, 200);
    drag(230, 200);
    drag(180, 200);
    lift(180, 200);
    EXPECT_FALSE(s->isOn());
    EXPECT_EQ(m_counter->take(), 1);
    press(180, 200);
    drag(235, 200);
    lift(235, 200);
    EXPECT_TRUE(s->isOn());
}

// Throws the finger far past both ends of the face, which must stop exactly at its on and off
// offsets.
TEST_F(SwitchTest, TheFaceNeverLeavesItsTwoPositions)
{
    GXControlSwitch* s = makeSwitch();
    press(200, 200);
    for (float x : {0.0f, 390.0f, 150.0f, 250.0f}) {
        drag(x, 200);
        const float position = s->getSwitchSprite()->getSliderXPosition();
        EXPECT_GE(position, -60);
        EXPECT_LE(position, 0);
    }
    drag(390, 200);
    EXPECT_EQ(s->getSwitchSprite()->getSliderXPosition(), 0);
    drag(0, 200);
    EXPECT_EQ(s->getSwitchSprite()->getSliderXPosition(), -60);
    // The finger is at the left end, so ending like a release leaves the switch off.
    cancel(0, 200);
    EXPECT_FALSE(s->isOn()) << "a cancel ends like a release";
    EXPECT_EQ(s->getSwitchSprite()->getThumbSprite()->getColor().r, 255);
}

// Compares the two ways of setting the state: with true as second argument the face slides there,
// without it the face is in place at once.
TEST_F(SwitchTest, SetOnSlidesOrJumpsAndDisablingDimsTheFace)
{
    GXControlSwitch* s = makeSwitch();
    s->setOn(false, true);
    EXPECT_EQ(m_counter->take(), 1) << "at the start of the slide";
    EXPECT_EQ(s->getSwitchSprite()->getSliderXPosition(), 0);
    // 6 frames are 0.1 s, half of the 0.2 s slide, so the face must be strictly between its ends.
    frames(6);
    const float mid = s->getSwitchSprite()->getSliderXPosition();
    EXPECT_LT(mid, 0);
    EXPECT_GT(mid, -60);
    // Called in the middle of the slide, it must bring the face straight to 0 without waiting for
    // the slide.
    s->setOn(true);
    EXPECT_EQ(s->getSwitchSprite()->getSliderXPosition(), 0);
    s->setEnabled(false);
    EXPECT_EQ(s->getSwitchSprite()->getOpacity(), 128);
    EXPECT_FALSE(s->isEnabled());
    press(200, 200);
    lift(200, 200);
    EXPECT_TRUE(s->isOn()) << "a disabled switch takes no touches";
    EXPECT_EQ(GXControlSwitch::create(nullptr, fixture("switch/on.png"), fixture("switch/off.png"),
                                      fixture("switch/thumb.png")),
              nullptr);
}

// Reads back drawn pixels: each part of the face has its own colour, and whatever the mask removes
// lets the backdrop through.
TEST_F(SwitchTest, TheMaskCutsTheFace)
{
    // Drawn at half size in the 64-point window: the face spans x 12 to 52.
    GXEGLView::sharedOpenGLView()->setDesignResolutionSize(kSize, kSize, kResolutionExactFit);
    // The projection is built from the design size, so it is set again after that size has
    // changed.
    m_director->setProjection(kGXDirectorProjection2D);
    // Magenta behind the switch at z order -1, a colour checked for nowhere on the face, makes a
    // cut pixel distinct.
    m_scene->addChild(GXLayerColor::create(gxColor4B{255, 0, 255, 255}), -1);
    GXControlSwitch* s = GXControlSwitch::create(fixture("switch/mask.png"), fixture("switch/on.png"),
                                                 fixture("switch/off.png"), fixture("switch/thumb.png"));
    ASSERT_NE(s, nullptr);
    s->setScale(0.5f);
    place(s, GXPoint(32, 32));
    // Turns a position on the 80-point face into a pixel of the middle row; face 30 is x 12 + 30 /
    // 2 = 27, with four bytes per pixel. Alpha is set to 255, as just the colour is compared.
    const auto at = [](int faceX) {
        const std::vector<unsigned char> image = GXNativeView::sharedNativeView()->readPixels();
        const int x = 12 + faceX / 2;
        const unsigned char* p = &image[(static_cast<size_t>(32) * kSize + static_cast<size_t>(x)) * 4];
        return gxColor4B{p[0], p[1], p[2], 255};
    };
    const auto is = [](gxColor4B p, int r, int g, int b) { return p.r == r && p.g == g && p.b == b; };
    m_director->mainLoop();
    EXPECT_TRUE(is(at(30), 0, 255, 0)) << "the on half";
    s->setOn(false);
    // The jump without a slide means that a single drawn frame already shows the off position.
    m_director->mainLoop();
    EXPECT_TRUE(is(at(10), 0, 0, 255)) << "the thumb";
    EXPECT_TRUE(is(at(50), 255, 0, 0)) << "the off half";
    EXPECT_TRUE(is(at(70), 255, 0, 255)) << "cut by the mask";
}

}  // namespace
