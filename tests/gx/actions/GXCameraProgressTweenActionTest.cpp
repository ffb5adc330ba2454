// Orbiting cameras, progress actions on real progress timers and tweens of
// named floats.
#include "gx/actions/GXActionCamera.h"
#include "gx/actions/GXActionTween.h"
#include "gx/actions/GXProgressTo.h"
#include "gx/base_nodes/GXCamera.h"
#include "gx/base_nodes/GXNode.h"
#include "gx/misc_nodes/GXProgressTimer.h"
#include "tests/gx/actions/GLActionTest.h"

#include <cfloat>
#include <cmath>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace {

using namespace gx;

struct Eye {
    float x, y, z;
};

// Returns the raw camera coordinates, which are tiny; expectEye() scales them before comparing.
Eye eyeOf(GXNode* node)
{
    Eye eye;
    node->getCamera()->getEyeXYZ(&eye.x, &eye.y, &eye.z);
    return eye;
}

// The eye at (x, y, z) in units of the default eye distance.
void expectEye(GXNode* node, float x, float y, float z)
{
    // The default eye sits FLT_EPSILON from the centre, far below the tolerance of 1e-5. Compared
    // unscaled, nearly any of these positions would pass, so the values are first divided into
    // units of that distance.
    const Eye eye = eyeOf(node);
    EXPECT_NEAR(eye.x / FLT_EPSILON, x, 1e-5f);
    EXPECT_NEAR(eye.y / FLT_EPSILON, y, 1e-5f);
    EXPECT_NEAR(eye.z / FLT_EPSILON, z, 1e-5f);
}

// A target that is both a node, so that actions can run on it, and a tween delegate. It logs each
// value and key in the order received, which lets a test check the number of calls as well as
// their contents.
class TweenNode : public GXNode, public GXActionTweenDelegate {
public:
    // The key is copied into a std::string, which cannot be built from a null pointer, so key must
    // not be null here.
    void updateTweenAction(float value, const char* key) override { calls.emplace_back(value, key); }
    std::vector<std::pair<float, std::string>> calls;
};

// Fixture with a plain node, which serves for its camera and as a target that is neither timer nor
// delegate, and a progress timer. Most tests run an action and advance it in fixed steps, the
// first of which counts as time zero: a one-second action therefore takes five quarter-second
// steps to finish.
class CameraProgressTweenActionTest : public gxtest::GLActionTest {
protected:
    void SetUp() override
    {
        gxtest::GLActionTest::SetUp();
        node = new GXNode();
        // Only the percentage is read, so the timer needs no sprite.
        timer = GXProgressTimer::create(nullptr);
        timer->retain();
    }
    void TearDown() override
    {
        manager->removeAllActions();
        node->release();
        timer->release();
        gxtest::GLActionTest::TearDown();
    }

    // The timer's percentage after each of five quarter-second frames.
    std::vector<float> percentages(GXAction* action)
    {
        // The timer's percentage is not reset here; a caller that depends on the starting value
        // sets it first.
        run(action, timer);
        std::vector<float> values;
        // For a one-second action the five frames sample progress 0, 0.25, 0.5, 0.75 and 1, so the
        // action is over when this returns.
        for (int i = 0; i < 5; ++i) {
            step(0.25f);
            values.push_back(timer->getPercentage());
        }
        return values;
    }

    GXNode* node = nullptr;
    GXProgressTimer* timer = nullptr;
};

TEST_F(CameraProgressTweenActionTest, OrbitTurnsTheDefaultEyeToTheBackAndItsReverseTurnsItBack)
{
    // Radius 1, zenith from 0 by 180 degrees, azimuth 0. At progress 0.25 the zenith is 45 degrees
    // and the eye is at (sin 45, 0, cos 45), that is 0.7071 on x and z; at 180 degrees it is at z
    // = -1.
    GXOrbitCamera* orbit = GXOrbitCamera::create(1, 1, 0, 0, 180, 0, 0);
    // Kept because reverse() is called after the manager has dropped the finished action.
    orbit->retain();
    run(orbit, node);
    step(0.25f);
    expectEye(node, 0, 0, 1);
    step(0.25f);
    expectEye(node, 0.70710678f, 0, 0.70710678f);
    step(0.25f, 3);
    expectEye(node, 0, 0, -1);
    EXPECT_EQ(manager->numberOfRunningActionsInTarget(node), 0u);

    GXFiniteTimeAction* back = orbit->reverse();
    ASSERT_NE(back, nullptr);
    run(back, node);
    // The reverse begins where the forward orbit ended, so its first step must not move the eye.
    step(0.25f);
    expectEye(node, 0, 0, -1);
    step(0.25f, 4);
    expectEye(node, 0, 0, 1);
    orbit->release();

    float centre[3], up[3];
    node->getCamera()->getCenterXYZ(&centre[0], &centre[1], &centre[2]);
    node->getCamera()->getUpXYZ(&up[0], &up[1], &up[2]);
    EXPECT_EQ(centre[2], 0.0f) << "only the eye moves";
    EXPECT_EQ(up[1], 1.0f);
}

TEST_F(CameraProgressTweenActionTest, SphericalRadiusIsInUnitsOfTheDefaultEyeDistance)
{
    GXOrbitCamera* orbit = GXOrbitCamera::create(1, 1, 0, 0, 0, 0, 0);
    // Starting from -1 shows that the zeros below were really written by the call.
    float radius = -1, zenith = -1, azimuth = -1;
    orbit->sphericalRadius(&radius, &zenith, &azimuth);
    EXPECT_EQ(radius, 0.0f) << "no target yet";
    EXPECT_EQ(zenith, 0.0f);
    EXPECT_EQ(azimuth, 0.0f);

    orbit->startWithTarget(node);
    orbit->sphericalRadius(&radius, &zenith, &azimuth);
    EXPECT_FLOAT_EQ(radius, 1);
    EXPECT_FLOAT_EQ(zenith, 0);
    // Two units out on the negative x axis: radius 2, and a quarter turn away from the z axis for
    // the zenith.
    node->getCamera()->setEyeXYZ(-2 * FLT_EPSILON, 0, 0);
    orbit->sphericalRadius(&radius, &zenith, &azimuth);
    EXPECT_FLOAT_EQ(radius, 2);
    EXPECT_FLOAT_EQ(zenith, 1.5707964f);
    EXPECT_FLOAT_EQ(azimuth, 3.1415927f) << "behind: pi minus the arc sine";
}

TEST_F(CameraProgressTweenActionTest, NaNValuesAreTakenFromTheCamera)
{
    const float nan = std::nanf("");
    // Each row places the eye, then creates an orbit in which NaN stands for a value to be read
    // from the camera at the start. The values that are given agree with that eye position, so
    // atStart equals start throughout.
    struct Case {
        const char* name;
        Eye start;  // in units of the default eye distance
        float radius, angleZ, angleX;
        Eye atStart;
    } const cases[] = {
        {"radius", {0, 0, 3}, nan, 0, 0, {0, 0, 3}},
        {"zenith", {1, 0, 0}, 1, nan, 0, {1, 0, 0}},
        {"azimuth", {0, 1, 0}, 1, 90, nan, {0, 1, 0}},
        {"azimuth behind", {-1, 0, 0}, 1, 90, nan, {-1, 0, 0}},
        {"all", {0, 2, 0}, nan, nan, nan, {0, 2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        node->getCamera()->setEyeXYZ(c.start.x * FLT_EPSILON, c.start.y * FLT_EPSILON, c.start.z * FLT_EPSILON);
        // All three changes are 0, so the eye must stay where it was at any progress.
        GXOrbitCamera* orbit = GXOrbitCamera::create(1, c.radius, 0, c.angleZ, 0, c.angleX, 0);
        orbit->startWithTarget(node);
        orbit->update(0);
        expectEye(node, c.atStart.x, c.atStart.y, c.atStart.z);

        // A copy carries the values filled at the start.
        auto* copy = static_cast<GXOrbitCamera*>(orbit->copy());
        // Back at the default eye (0, 0, 1), a copy that read the camera afresh would give itself
        // away: in the first row it would find radius 1 instead of 3.
        node->getCamera()->restore();
        copy->startWithTarget(node);
        copy->update(1);
        expectEye(node, c.atStart.x, c.atStart.y, c.atStart.z);
        copy->release();
    }

    // Turned by 90 degrees of zenith from a NaN start on the z axis.
    node->getCamera()->setEyeXYZ(0, 0, 2 * FLT_EPSILON);
    // Radius 2 and zenith 0 come from the camera; the turn of 90 degrees then carries the eye from
    // z to x.
    GXOrbitCamera* orbit = GXOrbitCamera::create(1, nan, 0, nan, 90, 0, 0);
    orbit->startWithTarget(node);
    orbit->update(1);
    expectEye(node, 2, 0, 0);
}

TEST_F(CameraProgressTweenActionTest, ProgressToRunsFromTheTimersPercentageAndRefillsAFullOne)
{
    // A timer at 100 counts as empty when the action starts. So 100 to 100 fills the whole circle
    // again, and 100 to 0 runs from 0 to 0 and shows nothing. Other starts are kept: 40 to 100
    // rises by 15 each quarter.
    struct Case {
        float start, to;
        std::vector<float> expected;
    } const cases[] = {
        {100, 100, {0, 25, 50, 75, 100}},
        {40, 100, {40, 55, 70, 85, 100}},
        {100, 0, {0, 0, 0, 0, 0}},
        {60, 20, {60, 50, 40, 30, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " to " << c.to);
        timer->setPercentage(c.start);
        EXPECT_EQ(percentages(GXProgressTo::create(1, c.to)), c.expected);
    }
    EXPECT_EQ(GXProgressTo::create(1, 50)->reverse(), nullptr);
}

// The last run goes from -100 to 300 and passes -100, 0, 100, 200 and 300; what is read back has
// been limited to 0 to 100.
TEST_F(CameraProgressTweenActionTest, ProgressFromToIgnoresTheTimerAndReverses)
{
    // A value outside 20 to 80, so that it would show up in the results if the action used it.
    timer->setPercentage(95);
    GXProgressFromTo* fill = GXProgressFromTo::create(1, 20, 80);
    fill->retain();
    EXPECT_EQ(percentages(fill), (std::vector<float>{20, 35, 50, 65, 80}));
    GXFiniteTimeAction* back = fill->reverse();
    EXPECT_EQ(typeid(*back), typeid(GXProgressFromTo));
    EXPECT_EQ(percentages(back), (std::vector<float>{80, 65, 50, 35, 20}));
    fill->release();

    // Beyond the timer's range: clamped by the timer.
    EXPECT_EQ(percentages(GXProgressFromTo::create(1, -100, 300)), (std::vector<float>{0, 0, 100, 100, 100}));
}

TEST_F(CameraProgressTweenActionTest, CopiesOfTheProgressActionsCarryTheirPercentages)
{
    GXFiniteTimeAction* actions[] = {GXProgressTo::create(1, 60), GXProgressFromTo::create(1, 10, 30)};
    for (GXFiniteTimeAction* action : actions) {
        GXObject* copy = action->copy();
        EXPECT_EQ(typeid(*copy), typeid(*action));
        // ProgressTo starts from the timer's value, so both copies get the same known start.
        timer->setPercentage(0);
        run(static_cast<GXAction*>(copy), timer);
        copy->release();
        // Three half-second steps give progress 0, 0.5 and 1, so the final percentage is the
        // target each copy carried over.
        step(0.5f, 3);
        EXPECT_EQ(timer->getPercentage(), typeid(*action) == typeid(GXProgressTo) ? 60 : 30);
    }
}

TEST_F(CameraProgressTweenActionTest, ProgressAndTweenActionsLeaveOtherNodesAlone)
{
    GXFiniteTimeAction* actions[] = {GXProgressTo::create(1, 60), GXProgressFromTo::create(1, 10, 30),
                                     GXActionTween::create(1, "x", 0, 1)};
    for (GXFiniteTimeAction* action : actions) {
        run(action, node);
        // Four steps amount to only 0.75 s of elapsed time; the fifth completes the second.
        step(0.25f, 4);
        EXPECT_EQ(manager->numberOfRunningActionsInTarget(node), 1u) << "it still lasts its duration";
        step(0.25f);
        EXPECT_EQ(manager->numberOfRunningActionsInTarget(node), 0u);
    }
}

TEST_F(CameraProgressTweenActionTest, TweenCallsTheDelegateWithOneKey)
{
    TweenNode* tweened = new TweenNode();
    GXActionTween* tween = GXActionTween::create(1, "sliderXPosition", 0, 10);
    // The tween is reversed and copied after its own run has ended, so the test holds a reference
    // until then.
    tween->retain();
    run(tween, tweened);
    step(0.25f, 5);
    using Calls = std::vector<std::pair<float, std::string>>;
    // Five steps must give exactly five calls: none from the start itself and no extra one at the
    // end.
    EXPECT_EQ(tweened->calls, (Calls{{0, "sliderXPosition"},
                                     {2.5f, "sliderXPosition"},
                                     {5, "sliderXPosition"},
                                     {7.5f, "sliderXPosition"},
                                     {10, "sliderXPosition"}}));

    // The reverse runs back; a copy is a tween of its own.
    tweened->calls.clear();
    run(tween->reverse(), tweened);
    step(0.5f, 3);
    EXPECT_EQ(tweened->calls, (Calls{{10, "sliderXPosition"}, {5, "sliderXPosition"}, {0, "sliderXPosition"}}));
    tweened->calls.clear();
    GXObject* copy = tween->copy();
    EXPECT_EQ(typeid(*copy), typeid(GXActionTween));
    run(static_cast<GXAction*>(copy), tweened);
    copy->release();
    step(1, 2);
    EXPECT_EQ(tweened->calls, (Calls{{0, "sliderXPosition"}, {10, "sliderXPosition"}}));

    tweened->calls.clear();
    // A missing key reaches the delegate as an empty string, which the log in TweenNode relies on.
    run(GXActionTween::create(1, nullptr, 1, 2), tweened);
    step(1, 2);
    EXPECT_EQ(tweened->calls, (Calls{{1, ""}, {2, ""}}));
    tween->release();
    tweened->release();
}

}  // namespace
