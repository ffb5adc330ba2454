/*
 * Drives the interpolation curves, the faders built on them and the interrupt group with direct
 * calls, so no clock is involved. A fader turns the t given to modify into a value between its
 * start and end and writes it straight to its engine or music source. The group passes its mute
 * and enabled switches on to the targets registered at that moment.
 */
#include "gxaudio/GAAudioInterruptTargetGroup.h"
#include "gxaudio/GAFloatInterpolator.h"
#include "gxaudio/GALongAudioSource.h"
#include "gxaudio/GAPropertyModifier.h"
#include "gxaudio/GASoundEngine.h"

#include <gtest/gtest.h>

namespace gxtest {
namespace {

TEST(GAFloatInterpolatorTest, Curves)
{
    struct Case {
        int type;
        float start;
        float end;
        float t;
        float expected;
    };
    // The S-curve is t * t * (3 - 2 * t): at 0.25 that is 0.15625, times 10 gives 1.5625. The
    // rising exponential is 2^(10 * (t - 1)) - 0.001, the falling one drops by 1 - 2^(-10 * t), so
    // 1 to 0 at 0.1 gives 0.5. A t past 1 yields the end value, and the unknown type 7 yields 0
    // until t reaches 1.
    const Case cases[] = {
        {gx::kIT_Linear, 0, 10, 0.25f, 2.5f},
        {gx::kIT_Linear, 10, 0, 2.0f, 0.0f},
        {gx::kIT_SCurve, 0, 10, 0.5f, 5.0f},
        {gx::kIT_SCurve, 0, 10, 0.25f, 1.5625f},
        {gx::kIT_Exponential, 2, 4, 0.0f, 2.0f},
        {gx::kIT_Exponential, 0, 1, 0.5f, 0.03125f - 0.001f},
        {gx::kIT_Exponential, 1, 0, 0.1f, 0.5f},
        {gx::kIT_Exponential, 1, 0, 0.0f, 1.0f},
        {7, 3, 9, 0.5f, 0.0f},
        {7, 3, 9, 1.0f, 9.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " t " << c.t);
        gx::GAFloatInterpolator interpolator(c.type, c.start, c.end);
        EXPECT_NEAR(interpolator.interpolate(c.t), c.expected, 1e-6f);
    }
}

TEST(GAPropertyModifierTest, EngineFaderWritesTheMasterGainAndStopsAtTheEnd)
{
    gx::GASoundEngine engine;
    gx::GASoundEngineFader fader(&engine, gx::kIT_Linear, 1.0f, 0.0f);
    fader.modify(0.25f);
    EXPECT_FLOAT_EQ(engine.masterGain(), 0.75f);
    fader.setEndValue(0.5f);
    // The new end counts from the original start, not from the current gain: 1 + (0.5 - 1) * 0.5 =
    // 0.75.
    fader.modify(0.5f);
    EXPECT_FLOAT_EQ(engine.masterGain(), 0.75f);
    fader.setStopTargetWhenComplete(true);
    fader.modify(1.5f);
    EXPECT_FLOAT_EQ(engine.masterGain(), 0.5f);
}

TEST(GAPropertyModifierTest, LongAudioFaderWritesTheVolume)
{
    gx::GALongAudioSource source;
    gx::GALongAudioSourceFader fader(&source, gx::kIT_SCurve, 0.0f, 1.0f);
    fader.modify(0.5f);
    EXPECT_FLOAT_EQ(source.volume(), 0.5f);
    // With this flag set, reaching t = 1 pauses the source as well as writing the last volume.
    fader.setStopTargetWhenComplete(true);
    fader.modify(1.0f);
    EXPECT_FLOAT_EQ(source.volume(), 1.0f);
    EXPECT_TRUE(source.paused());
}

class Target : public gx::GAAudioInterruptProtocol {
public:
    bool mute() const override { return m_mute; }
    void setMute(bool value) override { m_mute = value; }
    bool enabled() const override { return m_enabled; }
    void setEnabled(bool value) override { m_enabled = value; }
    bool m_mute = false;
    bool m_enabled = true;
};

TEST(GAAudioInterruptTargetGroupTest, PassesSwitchesOn)
{
    gx::GAAudioInterruptTargetGroup group;
    Target first;
    Target second;
    group.addAudioInterruptTarget(&first);
    group.setMute(true);
    EXPECT_TRUE(first.m_mute);
    group.addAudioInterruptTarget(&second);
    EXPECT_TRUE(second.m_mute) << "a new target takes the group's value";
    // A removed target keeps the state it had, so first stays enabled when the group is switched
    // off.
    group.removeAudioInterruptTarget(&first);
    group.setEnabled(false);
    EXPECT_TRUE(first.m_enabled);
    EXPECT_FALSE(second.m_enabled);
}

}  // namespace
}  // namespace gxtest
