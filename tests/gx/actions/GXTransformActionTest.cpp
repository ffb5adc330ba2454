// Rotations, moves, skews, jumps, curves, scales, blinks, fades and tints
// stepped at exact frame times.
#include "tests/gx/actions/ActionTestSupport.h"

#include "gx/actions/GXBezierBy.h"
#include "gx/actions/GXBlink.h"
#include "gx/actions/GXFadeTo.h"
#include "gx/actions/GXJumpBy.h"
#include "gx/actions/GXMoveBy.h"
#include "gx/actions/GXRepeat.h"
#include "gx/actions/GXRotateTo.h"
#include "gx/actions/GXScaleTo.h"
#include "gx/actions/GXSequence.h"
#include "gx/actions/GXSkewTo.h"
#include "gx/actions/GXTintTo.h"
#include "gx/base_nodes/GXNodeRGBA.h"

#include <functional>
#include <typeinfo>
#include <vector>

namespace {

using namespace gx;
using Series = std::vector<float>;

// Adds a node with colour and opacity to the inherited plain one, and helpers that compare a whole
// run frame by frame instead of only its end.
class TransformActionTest : public gxtest::ActionTest {
protected:
    void SetUp() override
    {
        gxtest::ActionTest::SetUp();
        coloured = new GXNodeRGBA();
        coloured->init();
    }
    void TearDown() override
    {
        // The actions go first, so that none is left in the manager when the fixture gives up its
        // reference to the node they act on.
        manager->removeAllActions();
        coloured->release();
        gxtest::ActionTest::TearDown();
    }

    // Runs the action on target through the manager and reads probe after
    // each of `steps` frames of 0.25 s (the first frame counts no time).
    Series sample(GXAction* action, GXNode* target, const std::function<float()>& probe, int steps = 5)
    {
        // With the default five frames the samples fall at 0, 0.25, 0.5, 0.75 and 1 s, so a series
        // for a one-second action holds its start, its quarters and its end, and the action is
        // finished afterwards.
        run(action, target);
        Series values;
        for (int i = 0; i < steps; ++i) {
            step(0.25f);
            values.push_back(probe());
        }
        return values;
    }

    // Runs the action on target for `steps` frames of 0.25 s.
    void play(GXAction* action, GXNode* target, int steps = 5)
    {
        run(action, target);
        step(0.25f, steps);
    }

    // The size check is fatal so that the loop cannot index past a shorter series. It leaves only
    // this helper, though: the calling test runs on.
    static void expectSeries(const Series& actual, const Series& expected)
    {
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_NEAR(actual[i], expected[i], 1e-3f) << "frame " << i;
    }

    // Held by the reference from new: SetUp makes it and TearDown releases it, so tests must not
    // release it.
    GXNodeRGBA* coloured = nullptr;
};

TEST_F(TransformActionTest, RotateToTakesTheShorterWayFromTheReducedStart)
{
    // The start is reduced modulo 360 with its sign kept, then a difference of more than half a
    // turn is brought round by 360. From 350 to 10 the difference of -340 becomes 20, so the node
    // ends at 370 and not at 10; from 10 to 350 it is 340, becomes -20 and ends at -10. The end is
    // the right angle, but not always the number asked for.
    struct Case {
        float from, to;
        Series expected;
    } const cases[] = {
        {350, 10, {350, 355, 360, 365, 370}},
        {-350, 10, {-350, -350, -350, -350, -350}},  // a difference of 360 wraps to 0
        {720, 10, {0, 2.5f, 5, 7.5f, 10}},
        {10, 350, {10, 5, 0, -5, -10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.from << " to " << c.to);
        node->setRotation(c.from);
        expectSeries(sample(GXRotateTo::create(1, c.to), node, [this] { return node->getRotationX(); }), c.expected);
        EXPECT_FLOAT_EQ(node->getRotationY(), c.expected.back()) << "both axes turn";
        EXPECT_EQ(running(), 0u);
    }
}

TEST_F(TransformActionTest, RotateByTurnsEachAxisAndItsReverseTurnsBack)
{
    // Only x starts at 10, so the two axes have different starts and different deltas, and a
    // mix-up between them would show.
    node->setRotationX(10);
    GXRotateBy* rotate = GXRotateBy::create(1, 90, 45);
    expectSeries(sample(rotate, node, [this] { return node->getRotationX(); }), {10, 32.5f, 55, 77.5f, 100});
    EXPECT_FLOAT_EQ(node->getRotationY(), 45);
    // The reverse comes from a new action that never ran: a relative turn is reversed by negating
    // its deltas, 100 - 90 = 10 and 45 - 45 = 0.
    play(GXRotateBy::create(1, 90, 45)->reverse(), node);
    EXPECT_FLOAT_EQ(node->getRotationX(), 10);
    EXPECT_FLOAT_EQ(node->getRotationY(), 0);
    // An absolute rotation has no reverse and returns null, so a caller must check before using
    // the result.
    EXPECT_EQ(GXRotateTo::create(1, 10)->reverse(), nullptr);
}

TEST_F(TransformActionTest, SkewToReducesXModulo180AndYModulo360)
{
    // The same angle on both axes brings out the different moduli: 200 becomes 20 in x but stays
    // 200 in y.
    node->setSkewX(200);
    node->setSkewY(200);
    Series y;
    Series x = sample(GXSkewTo::create(1, 0, 0), node, [&] {
        // The probe returns one value and stores the other on the side, so both series come from
        // the same frames of a single run. Later tests do the same for y and for colour channels.
        y.push_back(node->getSkewY());
        return node->getSkewX();
    });
    expectSeries(x, {20, 15, 10, 5, 0});
    // The way round through +160 ends at 360, not at the 0 that was asked for.
    expectSeries(y, {200, 240, 280, 320, 360});  // -200 wraps to +160
    EXPECT_EQ(GXSkewTo::create(1, 0, 0)->reverse(), nullptr);
}

TEST_F(TransformActionTest, SkewByStartsFromTheReducedSkewAndReverses)
{
    node->setSkewX(200);
    play(GXSkewBy::create(1, 10, -30), node);
    EXPECT_FLOAT_EQ(node->getSkewX(), 30) << "200 reduced to 20, plus 10";
    EXPECT_FLOAT_EQ(node->getSkewY(), -30);
    play(GXSkewBy::create(1, 10, -30)->reverse(), node);
    // Reversing takes back the 10 that was added, but not the reduction: the skew ends at 20 and
    // not at the 200 it had at first.
    EXPECT_FLOAT_EQ(node->getSkewX(), 20);
    EXPECT_FLOAT_EQ(node->getSkewY(), 0);
}

TEST_F(TransformActionTest, TwoMovesOnOneNodeAddUp)
{
    run(GXMoveBy::create(1, GXPoint(100, 0)));
    // No frame is stepped between the two runs, so both moves start together and each adds 25 per
    // frame. If each wrote its own start plus its share outright, one would hide the other and x
    // would end at 100.
    Series x = sample(GXMoveBy::create(1, GXPoint(100, 0)), node, [this] { return node->getPositionX(); });
    expectSeries(x, {0, 50, 100, 150, 200});
    EXPECT_FLOAT_EQ(node->getPositionY(), 0);
}

TEST_F(TransformActionTest, MoveToAimsFromWhereTheNodeIsAndKeepsOtherMoves)
{
    node->setPosition(GXPoint(20, 40));
    GXMoveTo* move = GXMoveTo::create(1, GXPoint(100, 0));
    // The action is reversed and run again after its first run has ended, so the test holds its
    // own reference until the last use.
    move->retain();
    Series y;
    Series x = sample(move, node, [&] {
        y.push_back(node->getPositionY());
        return node->getPositionX();
    });
    expectSeries(x, {20, 40, 60, 80, 100});
    expectSeries(y, {40, 30, 20, 10, 0});

    // Its reverse is a move by the last start's negated delta.
    GXFiniteTimeAction* back = move->reverse();
    // The run went from (20, 40) to (100, 0), a delta of (80, -40), so the reverse moves by (-80,
    // 40). It needs a finished start to know that delta, unlike the reverse of a relative move.
    EXPECT_EQ(typeid(*back), typeid(GXMoveBy));
    play(back, node);
    EXPECT_FLOAT_EQ(node->getPositionX(), 20);
    EXPECT_FLOAT_EQ(node->getPositionY(), 40);

    // Moved by the game halfway: the offset stays.
    node->setPosition(GXPoint(0, 0));
    // A second run works out a new delta from the present position, here (100, 0) from the origin.
    run(move);
    step(0.25f, 3);
    // Three frames are 0.5 s, so the node is at (50, 0) and goes to (50, 10). The last two frames
    // add the other 50 in x and leave the 10 in y alone.
    node->setPosition(node->getPosition() + GXPoint(0, 10));
    step(0.25f, 2);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100);
    EXPECT_FLOAT_EQ(node->getPositionY(), 10);
    move->release();
}

TEST_F(TransformActionTest, JumpByIsOnTheLineAtEachLandingAndHighInBetween)
{
    node->setPosition(GXPoint(10, 20));
    GXJumpBy* jump = GXJumpBy::create(1, GXPoint(90, 30), 50, 3);
    // Started and updated by hand, without the manager, so that exact fractions such as 1/6 can be
    // given, which frames of 0.25 s would miss.
    jump->startWithTarget(node);
    // Three jumps land at each third and are highest halfway between landings. The height is added
    // to the straight line: at 1/6 x is 10 + 15 = 25 and y is 20 + 5 + 50 = 75.
    struct Case {
        float t, height;
    } const cases[] = {
        {0, 0}, {1 / 6.0f, 50}, {1 / 3.0f, 0}, {0.5f, 50}, {2 / 3.0f, 0}, {5 / 6.0f, 50}, {1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "t " << c.t);
        jump->update(c.t);
        EXPECT_NEAR(node->getPositionX(), 10 + 90 * c.t, 1e-3f);
        EXPECT_NEAR(node->getPositionY(), 20 + 30 * c.t + c.height, 1e-3f);
    }
    GXFiniteTimeAction* back = jump->reverse();
    // The reverse starts where the jump ended, at (100, 50), and goes by (-90, -30).
    back->startWithTarget(node);
    back->update(1);
    EXPECT_NEAR(node->getPositionX(), 10, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 20, 1e-3f);
}

// The end position is kept: each run lands on it, wherever it starts.
TEST_F(TransformActionTest, JumpToLandsOnItsEndEveryRunAndInCopies)
{
    GXJumpTo* jump = GXJumpTo::create(0.5f, GXPoint(100, 0), 20, 2);
    jump->retain();
    // Starting once on the end itself is the telling case. Had a run replaced the stored end by
    // its delta, the run from 100 would leave 0 in its place and the next, from 40, would land on
    // 0.
    for (float start : {0.0f, 100.0f, 40.0f}) {
        SCOPED_TRACE(testing::Message() << "from x " << start);
        node->setPosition(GXPoint(start, 0));
        play(jump, node, 3);
        EXPECT_FLOAT_EQ(node->getPositionX(), 100);
        EXPECT_NEAR(node->getPositionY(), 0, 1e-3f);
    }

    // The copy is taken after three runs, so it also shows that none of them changed the stored
    // end.
    GXObject* copy = jump->copy();
    EXPECT_EQ(typeid(*copy), typeid(GXJumpTo));
    node->setPosition(GXPoint(-50, 0));
    play(static_cast<GXAction*>(copy), node, 3);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100);
    copy->release();

    // Under a repeat: three landings on the end.
    node->setPosition(GXPoint(0, 0));
    run(GXRepeat::create(jump, 3));
    std::vector<float> landings;
    for (int i = 0; i < 7; ++i) {
        step(0.25f);
        landings.push_back(node->getPositionX());
    }
    // The first frame counts no time and each jump lasts two frames, so the landings fall on the
    // samples at 0.5, 1 and 1.5 s, with indices 2, 4 and 6.
    EXPECT_FLOAT_EQ(landings[2], 100);
    EXPECT_FLOAT_EQ(landings[4], 100);
    EXPECT_FLOAT_EQ(landings[6], 100);
    EXPECT_EQ(running(), 0u);
    jump->release();
}

TEST_F(TransformActionTest, BezierEndsOnItsEndAndItsReverseWalksBack)
{
    gxBezierConfig curve;
    curve.controlPoint_1 = GXPoint(0, 100);
    curve.controlPoint_2 = GXPoint(100, 100);
    curve.endPosition = GXPoint(100, 0);
    node->setPosition(GXPoint(10, 10));
    GXBezierBy* bezier = GXBezierBy::create(1, curve);
    bezier->retain();
    bezier->startWithTarget(node);
    // Halfway, the two control points weigh 3/8 each and the end 1/8, relative to the start (10,
    // 10): x is 10 + 37.5 + 12.5 = 60 and y is 10 + 37.5 + 37.5 = 85.
    bezier->update(0.5f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 60);
    EXPECT_FLOAT_EQ(node->getPositionY(), 85);
    bezier->update(1);
    EXPECT_FLOAT_EQ(node->getPositionX(), 110);
    EXPECT_FLOAT_EQ(node->getPositionY(), 10);

    // Seen from its end (110, 10), the same curve has its controls at (0, 100) and (-100, 100) and
    // its end at (-100, 0): the controls change places and each is taken relative to the old end.
    GXFiniteTimeAction* back = bezier->reverse();
    back->startWithTarget(node);
    back->update(0.5f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 60) << "the same curve, walked back";
    EXPECT_FLOAT_EQ(node->getPositionY(), 85);
    back->update(1);
    EXPECT_NEAR(node->getPositionX(), 10, 1e-4f);
    EXPECT_NEAR(node->getPositionY(), 10, 1e-4f);
    bezier->release();

    // The absolute form through the same points.
    gxBezierConfig absolute;
    // These are the relative points with the start (10, 10) added, so the same positions must come
    // out as above.
    absolute.controlPoint_1 = GXPoint(10, 110);
    absolute.controlPoint_2 = GXPoint(110, 110);
    absolute.endPosition = GXPoint(110, 10);
    node->setPosition(GXPoint(10, 10));
    GXBezierTo* to = GXBezierTo::create(1, absolute);
    to->startWithTarget(node);
    to->update(0.5f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 60);
    EXPECT_FLOAT_EQ(node->getPositionY(), 85);
    to->update(1);
    EXPECT_FLOAT_EQ(node->getPositionX(), 110);
    EXPECT_FLOAT_EQ(node->getPositionY(), 10);
}

TEST_F(TransformActionTest, ScalesToAndByAndTheReverseScalesBack)
{
    node->setScale(1.5f);
    // The factor multiplies the scale found at the start: 1.5 goes to 3, not to 3.5, in steps of
    // 0.375. A single factor applies to both axes.
    expectSeries(sample(GXScaleBy::create(1, 2), node, [this] { return node->getScaleX(); }),
                 {1.5f, 1.875f, 2.25f, 2.625f, 3});
    EXPECT_FLOAT_EQ(node->getScaleY(), 3);
    // Undoing a factor of 2 takes its inverse, 0.5, and not its negative, so a factor of 0 would
    // have no such inverse.
    GXFiniteTimeAction* back = GXScaleBy::create(1, 2)->reverse();
    EXPECT_EQ(typeid(*back), typeid(GXScaleBy));
    play(back, node);
    EXPECT_FLOAT_EQ(node->getScaleX(), 1.5f) << "by 0.5";

    Series y;
    expectSeries(sample(GXScaleTo::create(1, 2, 0.5f), node,
                        [&] {
                            y.push_back(node->getScaleY());
                            return node->getScaleX();
                        }),
                 {1.5f, 1.625f, 1.75f, 1.875f, 2});
    expectSeries(y, {1.5f, 1.25f, 1, 0.75f, 0.5f});
    EXPECT_EQ(GXScaleTo::create(1, 2)->reverse(), nullptr);
}

TEST_F(TransformActionTest, BlinkHidesForTheFirstHalfOfEachSliceAndRestores)
{
    GXBlink* blink = GXBlink::create(1, 5);
    blink->startWithTarget(node);
    std::vector<bool> shown;
    for (int i = 0; i < 10; ++i) {
        // Five blinks make slices of 0.2, and the updates fall in the middle of each half slice,
        // away from the edges where rounding could decide. At 0.05 the first slice is in its
        // hidden half, at 0.15 in its shown one.
        blink->update(0.05f + 0.1f * static_cast<float>(i));
        shown.push_back(node->isVisible());
    }
    EXPECT_EQ(shown, (std::vector<bool>{false, true, false, true, false, true, false, true, false, true}));
    // No manager ends this run, so it is stopped by hand before the node is used again.
    blink->stop();

    // Each slice ends shown, so a node that was hidden at the start can end hidden only if its
    // visibility is remembered and put back.
    for (bool visible : {true, false}) {
        SCOPED_TRACE(testing::Message() << "visible at the start " << visible);
        node->setVisible(visible);
        run(GXBlink::create(1, 5));
        step(0.25f, 5);
        EXPECT_EQ(running(), 0u);
        EXPECT_EQ(node->isVisible(), visible);
    }
    GXFiniteTimeAction* reverse = GXBlink::create(1, 5)->reverse();
    EXPECT_EQ(typeid(*reverse), typeid(GXBlink));
}

TEST_F(TransformActionTest, FadesSetTruncatedOpacities)
{
    struct Case {
        const char* name;
        // A function instead of an action, so that each action is made only when its case runs.
        std::function<GXAction*()> make;
        unsigned char start;
        Series expected;
    } const cases[] = {
        {"fade-in", [] { return GXFadeIn::create(1); }, 0, {0, 63, 127, 191, 255}},
        {"fade-out", [] { return GXFadeOut::create(1); }, 255, {255, 191, 127, 63, 0}},
        {"fade-to 55", [] { return GXFadeTo::create(1, 55); }, 255, {255, 205, 155, 105, 55}},
        {"fade-to 255", [] { return GXFadeTo::create(1, 255); }, 10, {10, 71, 132, 193, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        coloured->setOpacity(c.start);
        expectSeries(sample(c.make(), coloured, [this] { return static_cast<float>(coloured->getOpacity()); }),
                     c.expected);
    }
    EXPECT_EQ(typeid(*GXFadeIn::create(1)->reverse()), typeid(GXFadeOut));
    EXPECT_EQ(typeid(*GXFadeOut::create(1)->reverse()), typeid(GXFadeIn));
    EXPECT_EQ(GXFadeTo::create(1, 3)->reverse(), nullptr);
}

TEST_F(TransformActionTest, FadesAndTintsOnANodeWithoutColourChangeNothingAndLastTheirDuration)
{
    GXFiniteTimeAction* actions[] = {GXFadeIn::create(1), GXFadeOut::create(1), GXFadeTo::create(1, 9),
                                     GXTintTo::create(1, 1, 2, 3), GXTintBy::create(1, 1, 2, 3)};
    for (GXFiniteTimeAction* action : actions) {
        run(action);
        step(0.25f, 4);
        // Four frames are 0.75 s, so the action must still be there; the fifth completes its
        // second. The missing colour skips the effect but not the time, so whatever follows in a
        // sequence is not brought forward.
        EXPECT_EQ(running(), 1u);
        step(0.25f);
        EXPECT_EQ(running(), 0u);
    }
}

TEST_F(TransformActionTest, TintToTruncatesEachChannel)
{
    coloured->setColor(gxc3(255, 0, 100));
    Series green, blue;
    Series red = sample(GXTintTo::create(1, 0, 100, 255), coloured, [&] {
        green.push_back(coloured->getColor().g);
        blue.push_back(coloured->getColor().b);
        return static_cast<float>(coloured->getColor().r);
    });
    expectSeries(red, {255, 191, 127, 63, 0});
    expectSeries(green, {0, 25, 50, 75, 100});
    // Blue climbs by 155: a quarter gives 138.75, stored as 138, and a half gives 177.5, stored as
    // 177.
    expectSeries(blue, {100, 138, 177, 216, 255});
    EXPECT_EQ(GXTintTo::create(1, 0, 0, 0)->reverse(), nullptr);
}

TEST_F(TransformActionTest, TintByWrapsModulo256AndItsReverseUndoesIt)
{
    coloured->setColor(gxc3(200, 30, 128));
    GXTintBy* tint = GXTintBy::create(1, 100, -50, 0);
    tint->retain();
    Series green;
    Series red = sample(tint, coloured, [&] {
        green.push_back(coloured->getColor().g);
        return static_cast<float>(coloured->getColor().r);
    });
    expectSeries(red, {200, 225, 250, 19, 44});  // 275 and 300 wrap
    // The fraction is dropped before the wrap: 30 - 37.5 = -7.5 becomes -7 and then 249.
    expectSeries(green, {30, 17, 5, 249, 236});  // -7 and -20 wrap
    // The reverse starts from the wrapped colour and wraps back: 44 - 100 = -56 gives 200, and 236
    // + 50 = 286 gives 30. Clamping at 0 or 255 would lose this.
    play(tint->reverse(), coloured);
    EXPECT_EQ(coloured->getColor().r, 200);
    EXPECT_EQ(coloured->getColor().g, 30);
    EXPECT_EQ(coloured->getColor().b, 128);
    tint->release();
}

// Each copy is of its own class and carries what was given to the creator,
// so relative actions stay relative, in sequences too.
TEST_F(TransformActionTest, CopiesAreOfTheirOwnClassAndCarryTheirValues)
{
    gxBezierConfig curve = {GXPoint(10, 0), GXPoint(0, 5), GXPoint(5, 5)};
    GXFiniteTimeAction* actions[] = {
        GXRotateTo::create(1, 10),          GXRotateBy::create(1, 10, 20),
        GXMoveBy::create(1, GXPoint(1, 2)), GXMoveTo::create(1, GXPoint(1, 2)),
        GXSkewTo::create(1, 3, 4),          GXSkewBy::create(1, 3, 4),
        GXJumpBy::create(1, GXPoint(1, 2), 3, 4), GXJumpTo::create(1, GXPoint(1, 2), 3, 4),
        GXBezierBy::create(1, curve),       GXBezierTo::create(1, curve),
        GXScaleTo::create(1, 2, 3),         GXScaleBy::create(1, 2, 3),
        GXBlink::create(1, 3),              GXFadeIn::create(1),
        GXFadeOut::create(1),               GXFadeTo::create(1, 7),
        GXTintTo::create(1, 1, 2, 3),       GXTintBy::create(1, 1, 2, 3),
    };
    for (GXFiniteTimeAction* action : actions) {
        // The static types are all base classes, so only a copy made by the object's own class
        // passes the typeid check. The caller owns the copy and releases it.
        GXObject* copy = action->copy();
        EXPECT_EQ(typeid(*copy), typeid(*action));
        EXPECT_EQ(static_cast<GXFiniteTimeAction*>(copy)->getDuration(), 1.0f);
        EXPECT_EQ(static_cast<GXAction*>(copy)->getTarget(), nullptr);
        copy->release();
    }

    // A copied skew-by, started and alone or in a sequence, still adds its deltas.
    GXSkewBy* skew = GXSkewBy::create(0.5f, 10, 0);
    // Started before it is copied, while the skew is still 0; the skew is set to 50 only
    // afterwards. Reaching 60 shows that the copy takes its start from its own run.
    skew->startWithTarget(node);
    GXObject* alone = skew->copy();
    GXObject* inSequence =
        GXSequence::createWithTwoActions(GXSkewBy::create(0.5f, 10, 0), GXMoveBy::create(0.5f, GXPoint(1, 0)))->copy();
    node->setSkewX(50);
    play(static_cast<GXAction*>(alone), node, 3);
    EXPECT_FLOAT_EQ(node->getSkewX(), 60);
    // The skew takes the first half of the second and the move the other half. From 60 it ends at
    // 70, so the sequence copied its part as a relative skew; an absolute one would end at 10.
    play(static_cast<GXAction*>(inSequence), node, 5);
    EXPECT_FLOAT_EQ(node->getSkewX(), 70);
    alone->release();
    inSequence->release();
}

}  // namespace
