// The eases: the progress each hands its inner action, their reverses,
// copies and parameters.
#include "tests/gx/actions/ActionTestSupport.h"

#include "gx/actions/GXActionEase.h"
#include "gx/actions/GXEaseBack.h"
#include "gx/actions/GXEaseBounce.h"
#include "gx/actions/GXEaseElastic.h"
#include "gx/actions/GXEaseExponential.h"
#include "gx/actions/GXEaseRateAction.h"
#include "gx/actions/GXEaseSine.h"
#include "gx/actions/GXFadeTo.h"
#include "gx/actions/GXMoveBy.h"
#include "gx/base_nodes/GXNodeRGBA.h"

#include <functional>
#include <typeinfo>
#include <vector>

namespace {

using namespace gx;

// An inner action that keeps every progress it is given; its reverse is a
// probe marked reversed.
class Probe : public GXActionInterval {
public:
    // Returns an autoreleased probe with an empty record; a test that needs it longer must have
    // something hold it, usually the ease.
    static Probe* create(float d, bool reversed = false)
    {
        Probe* probe = new Probe();
        probe->initWithDuration(d);
        probe->m_bReversed = reversed;
        probe->autorelease();
        return probe;
    }
    GXObject* copyWithZone(GXZone* zone) override
    {
        // The base class fills the same object through copy.zone(), then the mark is added. The
        // record in seen is not carried over, so a copy logs only its own updates.
        GXCopyTarget<Probe> copy(zone);
        GXActionInterval::copyWithZone(copy.zone());
        copy.get()->m_bReversed = m_bReversed;
        return copy.get();
    }
    // Only records: a probe has no effect on a target, so it can be updated without being started.
    void update(float t) override { seen.push_back(t); }
    // Flips the mark, so reversing twice gives an unmarked probe again. The result is a new object
    // with the same duration and its own record.
    GXFiniteTimeAction* reverse() override { return create(m_fDuration, !m_bReversed); }

    bool isReversed() const { return m_bReversed; }
    // Grows with every update and is not cleared, so tests use a fresh probe or look at the last
    // entry.
    std::vector<float> seen;

private:
    bool m_bReversed = false;
};

// Null when the ease wraps something other than a Probe. The ease keeps its inner action; the
// caller gets only a borrowed pointer.
Probe* probeOf(GXActionEase* ease)
{
    return dynamic_cast<Probe*>(ease->getInnerAction());
}

using Maker = std::function<GXActionEase*(GXActionInterval*)>;

// One ease with its expected curve. make builds a new ease round the action it is given, so
// several tests can share the table without sharing any progress records.
struct EaseCase {
    const char* name;
    Maker make;
    float f[5];  // at t = 0, 0.25, 0.5, 0.75, 1
};

// The values follow from the formulas. In 2 is t squared, 0.25 giving 0.0625, and Out 2 is the
// square root. ExponentialIn is 2^(10(t - 1)) - 0.001, so 0.5 gives 0.03125 - 0.001 = 0.03025. For
// the sine, elastic, bounce and back pairs, Out at t is 1 minus In at 1 - t: BounceOut at 0.75 is
// 0.97265625 and BounceIn at 0.25 is 0.02734375. Elastic and back curves leave the range 0 to 1 on
// purpose, so inner actions must accept such progress.
const EaseCase kEases[] = {
    {"ActionEase", [](GXActionInterval* a) { return GXActionEase::create(a); }, {0, 0.25f, 0.5f, 0.75f, 1}},
    {"RateAction", [](GXActionInterval* a) { return GXEaseRateAction::create(a, 3); }, {0, 0.25f, 0.5f, 0.75f, 1}},
    {"In 2", [](GXActionInterval* a) { return GXEaseIn::create(a, 2); }, {0, 0.0625f, 0.25f, 0.5625f, 1}},
    {"Out 2", [](GXActionInterval* a) { return GXEaseOut::create(a, 2); }, {0, 0.5f, 0.70710678f, 0.8660254f, 1}},
    {"InOut 2", [](GXActionInterval* a) { return GXEaseInOut::create(a, 2); }, {0, 0.125f, 0.5f, 0.875f, 1}},
    {"ExponentialIn",
     [](GXActionInterval* a) { return GXEaseExponentialIn::create(a); },
     {0, 0.00452427173f, 0.03025f, 0.175776695f, 1}},
    {"ExponentialOut",
     [](GXActionInterval* a) { return GXEaseExponentialOut::create(a); },
     {0, 0.823223305f, 0.96875f, 0.994475728f, 1}},
    {"ExponentialInOut",
     [](GXActionInterval* a) { return GXEaseExponentialInOut::create(a); },
     {0, 0.015625f, 0.5f, 0.984375f, 1}},
    {"SineIn",
     [](GXActionInterval* a) { return GXEaseSineIn::create(a); },
     {0, 0.0761204675f, 0.292893219f, 0.617316568f, 1}},
    {"SineOut",
     [](GXActionInterval* a) { return GXEaseSineOut::create(a); },
     {0, 0.382683432f, 0.707106781f, 0.923879533f, 1}},
    {"SineInOut",
     [](GXActionInterval* a) { return GXEaseSineInOut::create(a); },
     {0, 0.146446609f, 0.5f, 0.853553391f, 1}},
    {"Elastic", [](GXActionInterval* a) { return GXEaseElastic::create(a, 0.3f); }, {0, 0.25f, 0.5f, 0.75f, 1}},
    {"ElasticIn 0.3",
     [](GXActionInterval* a) { return GXEaseElasticIn::create(a, 0.3f); },
     {0, -0.00552427173f, -0.015625f, 0.0883883476f, 1}},
    {"ElasticOut 0.3",
     [](GXActionInterval* a) { return GXEaseElasticOut::create(a, 0.3f); },
     {0, 0.911611652f, 1.015625f, 1.00552427f, 1}},
    {"ElasticInOut 0.45",
     [](GXActionInterval* a) { return GXEaseElasticInOut::create(a, 0.45f); },
     {0, 0.0119694444f, 0.5f, 0.988030556f, 1}},
    {"Bounce", [](GXActionInterval* a) { return GXEaseBounce::create(a); }, {0, 0.25f, 0.5f, 0.75f, 1}},
    {"BounceIn",
     [](GXActionInterval* a) { return GXEaseBounceIn::create(a); },
     {0, 0.02734375f, 0.234375f, 0.52734375f, 1}},
    {"BounceOut",
     [](GXActionInterval* a) { return GXEaseBounceOut::create(a); },
     {0, 0.47265625f, 0.765625f, 0.97265625f, 1}},
    {"BounceInOut",
     [](GXActionInterval* a) { return GXEaseBounceInOut::create(a); },
     {0, 0.1171875f, 0.5f, 0.8828125f, 1}},
    {"BackIn",
     [](GXActionInterval* a) { return GXEaseBackIn::create(a); },
     {0, -0.0641365625f, -0.0876975f, 0.182590312f, 1}},
    {"BackOut",
     [](GXActionInterval* a) { return GXEaseBackOut::create(a); },
     {0, 0.817409688f, 1.0876975f, 1.06413656f, 1}},
    {"BackInOut",
     [](GXActionInterval* a) { return GXEaseBackInOut::create(a); },
     {0, -0.0996818437f, 0.5f, 1.09968184f, 1}},
};

// The eases are driven directly by update() in most of these tests, so neither manager nor target
// is involved; the inner Probe tells what each ease computed.
class EaseActionTest : public gxtest::ActionTest {
protected:
    // The progress the inner action sees for each t.
    static std::vector<float> passed(GXActionEase* ease, const std::vector<float>& times)
    {
        for (float t : times)
            ease->update(t);
        // Returns the whole record of the inner probe, including updates made before this call.
        // The inner action must be a Probe, as the pointer is not checked.
        return probeOf(ease)->seen;
    }
};

TEST_F(EaseActionTest, EachEasePassesItsCurveToTheInnerAction)
{
    for (const EaseCase& c : kEases) {
        SCOPED_TRACE(c.name);
        // A new ease and probe for each row, so the record holds just the five values below.
        GXActionEase* ease = c.make(Probe::create(2));
        ASSERT_NE(ease, nullptr);
        // The ease takes its duration from the action it wraps.
        EXPECT_EQ(ease->getDuration(), 2.0f);
        const std::vector<float> seen = passed(ease, {0, 0.25f, 0.5f, 0.75f, 1});
        // One update of the ease gives exactly one of the inner action. The check also guards the
        // indexing that follows.
        ASSERT_EQ(seen.size(), 5u);
        for (int i = 0; i < 5; ++i)
            EXPECT_NEAR(seen[i], c.f[i], 2e-6f) << "t = " << 0.25f * static_cast<float>(i);
    }
}

TEST_F(EaseActionTest, PinnedValues)
{
    // Rate 2 squares the progress: 0.5 gives 0.25. InOut does so on each half, so 0.25 gives 0.5 *
    // 0.5 * 0.5 = 0.125. These results are exact in binary, hence the strict comparison.
    EXPECT_EQ(passed(GXEaseIn::create(Probe::create(1), 2), {0.5f}), (std::vector<float>{0.25f}));
    EXPECT_EQ(passed(GXEaseInOut::create(Probe::create(1), 2), {0.25f, 0.5f}), (std::vector<float>{0.125f, 0.5f}));
    // In its first arc the bounce is 7.5625 * t * t, and 7.5625 * 0.09 = 0.680625.
    EXPECT_FLOAT_EQ(passed(GXEaseBounceOut::create(Probe::create(1)), {0.3f})[0], 0.680625f);
    // The curve is t * t * (2.70158 * t - 1.70158): 0.04 * (0.540316 - 1.70158) is about -0.04645,
    // a pull back before the start. BackOut mirrors this and overshoots 1 near the end.
    EXPECT_NEAR(passed(GXEaseBackIn::create(Probe::create(1)), {0.2f})[0], -0.04645f, 1e-5f);
    EXPECT_GT(passed(GXEaseBackOut::create(Probe::create(1)), {0.9f})[0], 1.0f);
    EXPECT_NEAR(passed(GXEaseBounceOut::create(Probe::create(1)), {1})[0], 1.0f, 1e-6f);
    // The exponential eases end exactly: no eased move stops short.
    EXPECT_EQ(passed(GXEaseExponentialIn::create(Probe::create(1)), {0, 1}), (std::vector<float>{0, 1}));
    // The bare formula 1 - 2^(-10t) gives only about 0.99902 at t = 1, so the end has to be passed
    // as exactly 1.
    EXPECT_EQ(passed(GXEaseExponentialOut::create(Probe::create(1)), {0, 1}), (std::vector<float>{0, 1}));
    EXPECT_EQ(passed(GXEaseExponentialInOut::create(Probe::create(1)), {0, 1}), (std::vector<float>{0, 1}));
    // The elastic eases pass the ends unchanged.
    for (float t : {0.0f, 1.0f}) {
        // Compared without tolerance: an end that went through the sine and power terms could be
        // off by a rounding error.
        EXPECT_EQ(passed(GXEaseElasticIn::create(Probe::create(1), 0.3f), {t})[0], t);
        EXPECT_EQ(passed(GXEaseElasticOut::create(Probe::create(1), 0.3f), {t})[0], t);
        EXPECT_EQ(passed(GXEaseElasticInOut::create(Probe::create(1), 0.3f), {t})[0], t);
    }
}

TEST_F(EaseActionTest, ElasticPeriodZeroIsReplacedAndKept)
{
    // The expected values at 0.5 are those of kEases for the periods 0.3 and 0.45, so a period of
    // 0 must behave just like the default that replaces it.
    struct Case {
        const char* name;
        GXEaseElastic* ease;
        float period;
        float f;  // at t = 0.5 with that period
    } const cases[] = {
        {"in", GXEaseElasticIn::create(Probe::create(1), 0), 0.3f, -0.015625f},
        {"out", GXEaseElasticOut::create(Probe::create(1), 0), 0.3f, 1.015625f},
        {"in-out", GXEaseElasticInOut::create(Probe::create(1), 0), 0.45000002f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both ends are passed on before the period is looked at, so it is still 0 after these two
        // updates.
        c.ease->update(0);
        c.ease->update(1);
        EXPECT_EQ(c.ease->getPeriod(), 0.0f) << "the ends need no period";
        // The first progress between the ends needs a period. The default is put in and stays in
        // the ease, where getPeriod() then reports it.
        c.ease->update(0.5f);
        EXPECT_EQ(c.ease->getPeriod(), c.period);
        // The probe has already logged 0 and 1, so the value for 0.5 is the last entry.
        EXPECT_NEAR(probeOf(c.ease)->seen.back(), c.f, 2e-6f);
    }
    // Shows where the in-out period comes from: 0.3f * 1.5f rounds to 0.45000002f, which is a
    // different float from 0.45f, so the exact comparison above needs this spelling.
    EXPECT_EQ(0.3f * 1.5f, 0.45000002f);
}

TEST_F(EaseActionTest, ReversesWrapTheInnerReverse)
{
    // Rate eases In and Out keep their class and invert the rate, 4 becoming 0.25, while InOut
    // keeps its rate. The exponential, sine, elastic, bounce and back eases swap In and Out
    // instead, and the elastic ones keep their period.
    struct Case {
        const char* name;
        GXActionEase* ease;
        // A reference, because type_info cannot be copied; the objects typeid refers to last as
        // long as the program.
        const std::type_info& reversed;
        float parameter;  // rate or period of the reverse, 0 for none
    } const cases[] = {
        {"ActionEase", GXActionEase::create(Probe::create(1)), typeid(GXActionEase), 0},
        {"RateAction", GXEaseRateAction::create(Probe::create(1), 4), typeid(GXEaseRateAction), 0.25f},
        {"In", GXEaseIn::create(Probe::create(1), 2), typeid(GXEaseIn), 0.5f},
        {"Out", GXEaseOut::create(Probe::create(1), 4), typeid(GXEaseOut), 0.25f},
        {"InOut", GXEaseInOut::create(Probe::create(1), 2), typeid(GXEaseInOut), 2},
        {"ExponentialIn", GXEaseExponentialIn::create(Probe::create(1)), typeid(GXEaseExponentialOut), 0},
        {"ExponentialOut", GXEaseExponentialOut::create(Probe::create(1)), typeid(GXEaseExponentialIn), 0},
        {"ExponentialInOut", GXEaseExponentialInOut::create(Probe::create(1)), typeid(GXEaseExponentialInOut), 0},
        {"SineIn", GXEaseSineIn::create(Probe::create(1)), typeid(GXEaseSineOut), 0},
        {"SineOut", GXEaseSineOut::create(Probe::create(1)), typeid(GXEaseSineIn), 0},
        {"SineInOut", GXEaseSineInOut::create(Probe::create(1)), typeid(GXEaseSineInOut), 0},
        {"ElasticIn", GXEaseElasticIn::create(Probe::create(1), 0.7f), typeid(GXEaseElasticOut), 0.7f},
        {"ElasticOut", GXEaseElasticOut::create(Probe::create(1), 0.7f), typeid(GXEaseElasticIn), 0.7f},
        {"ElasticInOut", GXEaseElasticInOut::create(Probe::create(1), 0.7f), typeid(GXEaseElasticInOut), 0.7f},
        {"Bounce", GXEaseBounce::create(Probe::create(1)), typeid(GXEaseBounce), 0},
        {"BounceIn", GXEaseBounceIn::create(Probe::create(1)), typeid(GXEaseBounceOut), 0},
        {"BounceOut", GXEaseBounceOut::create(Probe::create(1)), typeid(GXEaseBounceIn), 0},
        {"BounceInOut", GXEaseBounceInOut::create(Probe::create(1)), typeid(GXEaseBounceInOut), 0},
        {"BackIn", GXEaseBackIn::create(Probe::create(1)), typeid(GXEaseBackOut), 0},
        {"BackOut", GXEaseBackOut::create(Probe::create(1)), typeid(GXEaseBackIn), 0},
        {"BackInOut", GXEaseBackInOut::create(Probe::create(1)), typeid(GXEaseBackInOut), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A null reverse also comes out of the cast as null, so the assertion below covers both a
        // missing reverse and one of the wrong kind.
        GXActionEase* reversed = dynamic_cast<GXActionEase*>(c.ease->reverse());
        ASSERT_NE(reversed, nullptr);
        EXPECT_EQ(typeid(*reversed), c.reversed);
        ASSERT_NE(probeOf(reversed), nullptr);
        // The mark proves that the new ease wraps the inner action's reverse and not the original
        // inner action.
        EXPECT_TRUE(probeOf(reversed)->isReversed());
        // Only rate and elastic eases have a parameter to compare; for the others both casts give
        // null. The rates in the table are powers of two, so their reciprocals are exact.
        if (auto* rate = dynamic_cast<GXEaseRateAction*>(reversed)) {
            EXPECT_EQ(rate->getRate(), c.parameter);
        }
        if (auto* elastic = dynamic_cast<GXEaseElastic*>(reversed)) {
            EXPECT_EQ(elastic->getPeriod(), c.parameter);
        }
    }
    // The bare elastic ease has no reverse at all, which is why it is absent from the table.
    EXPECT_EQ(GXEaseElastic::create(Probe::create(1), 0.3f)->reverse(), nullptr);
    // The bare bounce ease reverses to itself, passing time unchanged.
    auto* bounce = static_cast<GXActionEase*>(GXEaseBounce::create(Probe::create(1))->reverse());
    EXPECT_EQ(passed(bounce, {0.3f}), (std::vector<float>{0.3f}));
}

TEST_F(EaseActionTest, AnEaseOverAnActionWithoutReverseReversesToNull)
{
    for (const EaseCase& c : kEases) {
        SCOPED_TRACE(c.name);
        // The plain interval action has no reverse to wrap. The ease must then answer null as
        // well, so callers have to check the result of reverse().
        EXPECT_EQ(c.make(GXActionInterval::create(1))->reverse(), nullptr);
    }
}

TEST_F(EaseActionTest, ANullInnerActionGivesNoEase)
{
    for (const EaseCase& c : kEases) {
        SCOPED_TRACE(c.name);
        // Creation fails with null instead of giving an ease that would have nothing to update.
        EXPECT_EQ(c.make(nullptr), nullptr);
    }
}

TEST_F(EaseActionTest, ACopyHoldsItsOwnCopyOfTheInnerActionAndItsParameters)
{
    for (const EaseCase& c : kEases) {
        SCOPED_TRACE(c.name);
        GXActionEase* ease = c.make(Probe::create(2));
        // copy() hands over a reference, released at the end of each round, unlike the eases from
        // make.
        auto* copy = static_cast<GXActionEase*>(ease->copy());
        // The exact class must survive the copy; a copy made by a base class alone would lose the
        // curve.
        EXPECT_EQ(typeid(*copy), typeid(*ease));
        EXPECT_EQ(copy->getDuration(), 2.0f);
        ASSERT_NE(probeOf(copy), nullptr);
        EXPECT_NE(probeOf(copy), probeOf(ease));
        // Only the record matters here, so the returned values are dropped.
        passed(copy, {0.25f});
        EXPECT_TRUE(probeOf(ease)->seen.empty()) << "running the copy leaves the original alone";
        copy->update(0.5f);
        // The original gets its first update only now, after its record was seen to be empty.
        // Equal results show equal parameters: In 2 passes 0.25 from both.
        ease->update(0.5f);
        EXPECT_EQ(probeOf(copy)->seen.back(), probeOf(ease)->seen.back()) << "same parameters";
        copy->release();
    }
}

TEST_F(EaseActionTest, StartAndStopReachTheInnerActionAndTheDurationIsTakenOnce)
{
    Probe* inner = Probe::create(2);
    GXActionEase* ease = GXEaseIn::create(inner, 2);
    // Changed after the ease was made, so the ease must still report the 2 seconds it read at its
    // creation.
    inner->setDuration(5);
    EXPECT_EQ(ease->getDuration(), 2.0f);
    ease->startWithTarget(node);
    // Starting the ease gives the inner action the same target, and stopping it clears the target
    // of both.
    EXPECT_EQ(inner->getTarget(), node);
    EXPECT_EQ(ease->getInnerAction(), inner);
    ease->stop();
    EXPECT_EQ(inner->getTarget(), nullptr);
    EXPECT_EQ(ease->getTarget(), nullptr);
}

// Stepped by the manager: the ease steps, the inner action only updates.
TEST_F(EaseActionTest, EasedMovesAndFadesArriveExactly)
{
    GXNodeRGBA* coloured = new GXNodeRGBA();
    coloured->init();
    // The fade starts from transparent, so only a final progress of exactly 1 brings it to 255;
    // 0.999 would give about 254.7.
    coloured->setOpacity(0);
    run(GXEaseExponentialIn::create(GXFadeIn::create(1)), coloured);
    // Two relative moves run on the same node at once, one on each axis, and neither may undo the
    // other's progress.
    run(GXEaseExponentialInOut::create(GXMoveBy::create(1, GXPoint(100, 0))));
    run(GXEaseIn::create(GXMoveBy::create(1, GXPoint(0, 100)), 2));
    // The three steps reach progress 0.5; In 2 turns it into 0.25, hence 25 of the 100 units.
    step(0.25f, 3);
    EXPECT_FLOAT_EQ(node->getPositionY(), 25);
    // Two more steps reach the end. The positions are compared exactly, so the eased progress must
    // finish at 1 without a remainder.
    step(0.25f, 2);
    EXPECT_EQ(coloured->getOpacity(), 255);
    EXPECT_EQ(node->getPositionX(), 100);
    EXPECT_EQ(node->getPositionY(), 100);
    EXPECT_EQ(running(), 0u);
    EXPECT_EQ(running(coloured), 0u);
    coloured->release();
}

}  // namespace
