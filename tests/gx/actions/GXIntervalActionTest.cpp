/*
 * Drives timed actions and their combinators with fixed frame lengths and compares the complete
 * log of starts, progress values and stops. The recorders write their name and progress from 0 to
 * 1 to the fixture's log, and taking the log empties it for the next check. Most runs need one
 * step more than duration divided by frame length, because an action's first step counts no time.
 * Combinators pass progress on to their inner actions, so the order of log entries shows when a
 * half is started, finished or restarted. The tests also cover refused arguments, missing
 * reverses, and retained targets.
 */
#include "tests/gx/actions/ActionTestSupport.h"

#include "gx/actions/ExtraAction.h"
#include "gx/actions/GXCallFunc.h"
#include "gx/actions/GXDelayTime.h"
#include "gx/actions/GXRepeat.h"
#include "gx/actions/GXRepeatForever.h"
#include "gx/actions/GXReverseTime.h"
#include "gx/actions/GXSequence.h"
#include "gx/actions/GXSpawn.h"
#include "gx/actions/GXSpeed.h"
#include "gx/actions/GXTargetedAction.h"
#include "gx/cocoa/GXArray.h"

#include <cfloat>

namespace {

using namespace gx;
using gxtest::InstantRecorder;
using gxtest::Log;
using gxtest::Recorder;

class IntervalActionTest : public gxtest::ActionTest {};

TEST_F(IntervalActionTest, ProgressStartsAtZeroAndEndsOnTheFrameThatReachesTheDuration)
{
    Recorder* action = run(Recorder::create(1, &log, "a"));
    // The first step only starts the clock, so four steps reach 0.75 and the fifth reaches 1.
    step(0.25f, 4);
    EXPECT_EQ(running(), 1u);
    EXPECT_FALSE(action->isDone());
    step(0.25f);
    EXPECT_EQ(take(), (Log{"start a", "a 0", "a 0.25", "a 0.5", "a 0.75", "a 1", "stop a"}));
    EXPECT_EQ(running(), 0u) << "done on the fifth step";
}

TEST_F(IntervalActionTest, DelayIsDoneOnTheFifthQuarterStep)
{
    GXDelayTime* delay = run(GXDelayTime::create(1));
    // The manager drops the action when it is done, and the test still reads it after that.
    delay->retain();
    step(0.25f, 4);
    EXPECT_FLOAT_EQ(delay->getElapsed(), 0.75f) << "the first step counts no time";
    EXPECT_FALSE(delay->isDone());
    step(0.25f);
    EXPECT_TRUE(delay->isDone());
    EXPECT_EQ(running(), 0u);
    delay->release();
}

TEST_F(IntervalActionTest, ZeroDurationBecomesEpsilonAndNegativeTimeHoldsAtZero)
{
    // A duration of zero is stored as the smallest step above 1, so dividing elapsed time by it
    // stays defined.
    EXPECT_EQ(GXDelayTime::create(0)->getDuration(), FLT_EPSILON);
    EXPECT_EQ(GXActionInterval::create(0)->getDuration(), FLT_EPSILON);
    // The base interval has no reverse, which is why other tests use it as the half that cannot be
    // reversed.
    EXPECT_EQ(GXActionInterval::create(0.5f)->reverse(), nullptr);
    EXPECT_EQ(GXActionInterval::create(0.5f)->getAmplitudeRate(), 0.0f);

    run(Recorder::create(1, &log, "a"));
    step(0.25f, 2);
    // Elapsed time would become 0.25 - 1 = -0.75; the action receives 0, not a negative progress.
    step(-1);
    EXPECT_EQ(take(), (Log{"start a", "a 0", "a 0.25", "a 0"}));
}

TEST_F(IntervalActionTest, Sequences)
{
    // The frames are the step lengths in seconds. The expected log is compared whole and in order,
    // so a surplus start, stop or repeated progress value fails too.
    struct Case {
        const char* name;
        std::function<GXAction*(Log*)> make;
        std::vector<float> frames;
        Log expected;
    };
    const Case cases[] = {
        {"an instant action runs on the first frame, before the timed one",
         [](Log* l) { return GXSequence::create(InstantRecorder::create(l, "i"), Recorder::create(1, l, "b"), nullptr); },
         {0.25f, 0.25f, 0.25f, 0.25f, 0.25f},
         {"start i", "i", "stop i", "start b", "b 0", "b 0.25", "b 0.5", "b 0.75", "b 1", "stop b"}},
        {"the call at the end comes after the timed action's 1",
         [](Log* l) { return GXSequence::create(Recorder::create(1, l, "a"), InstantRecorder::create(l, "call"), nullptr); },
         {0.25f, 0.25f, 0.25f, 0.25f, 0.25f},
         {"start a", "a 0", "a 0.25", "a 0.5", "a 0.75", "a 1", "stop a", "start call", "call", "stop call"}},
        {"a frame longer than the sequence completes the first half first",
         [](Log* l) { return GXSequence::create(Recorder::create(0.5f, l, "a"), Recorder::create(0.5f, l, "b"), nullptr); },
         {0.25f, 2.0f},
         {"start a", "a 0", "a 1", "stop a", "start b", "b 1", "stop b"}},
        {"the reverse runs the second's reverse first",
         [](Log* l) {
             // A ~ marks a reversed recorder. The halves meet at 0.5 s, so the third frame both
             // finishes b~ with 1 and starts a~ with 0.
             return GXSequence::create(Recorder::create(0.5f, l, "a"), Recorder::create(0.5f, l, "b"), nullptr)
                 ->reverse();
         },
         {0.25f, 0.25f, 0.25f, 0.25f, 0.25f},
         {"start b~", "b~ 0", "b~ 0.5", "b~ 1", "stop b~", "start a~", "a~ 0", "a~ 0.5", "a~ 1", "stop a~"}},
        {"one action is paired with a filler",
         [](Log* l) { return GXSequence::create(Recorder::create(0.5f, l, "a"), nullptr); },
         {0.25f, 0.25f, 0.25f},
         {"start a", "a 0", "a 0.5", "a 1", "stop a"}},
        {"three actions nest to the left",
         [](Log* l) {
             // The pairs are ((a, b), c). The inner pair lasts 0.5 s and c lasts none, so c runs
             // on the third frame, right after b gets its 1.
             GXArray* actions = GXArray::create();
             actions->addObject(Recorder::create(0.25f, l, "a"));
             actions->addObject(Recorder::create(0.25f, l, "b"));
             actions->addObject(InstantRecorder::create(l, "c"));
             return GXSequence::create(actions);
         },
         {0.25f, 0.25f, 0.25f},
         {"start a", "a 0", "a 1", "stop a", "start b", "b 0", "b 1", "stop b", "start c", "c", "stop c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GXAction* action = c.make(&log);
        ASSERT_NE(action, nullptr);
        run(action);
        // In the case with the long frame the second step jumps from 0 to 2 s. The first half
        // still gets its 1 and its stop before the second starts, and the second gets 1 without a
        // 0 before it.
        for (float dt : c.frames) {
            step(dt);
        }
        EXPECT_EQ(take(), c.expected);
        EXPECT_EQ(running(), 0u) << "done after the last frame";
        manager->removeAllActions();
    }
}

TEST_F(IntervalActionTest, SequenceDurationsAndRefusals)
{
    Recorder* a = Recorder::create(1, &log, "a");
    EXPECT_FLOAT_EQ(GXSequence::create(a, Recorder::create(0.5f, &log, "b"), nullptr)->getDuration(), 1.5f);
    EXPECT_FLOAT_EQ(GXSequence::create(a, nullptr)->getDuration(), 1.0f);
    // The casts choose between the list overload and the array overload, which a bare nullptr
    // would leave ambiguous.
    EXPECT_EQ(GXSequence::create(static_cast<GXFiniteTimeAction*>(nullptr)), nullptr);
    EXPECT_EQ(GXSequence::createWithTwoActions(nullptr, a), nullptr);
    EXPECT_EQ(GXSequence::createWithTwoActions(a, nullptr), nullptr);
    EXPECT_EQ(GXSequence::create(static_cast<GXArray*>(nullptr)), nullptr);
    EXPECT_EQ(GXSequence::create(GXArray::create()), nullptr);
    // A half without a reverse gives none.
    EXPECT_EQ(GXSequence::create(a, GXActionInterval::create(1), nullptr)->reverse(), nullptr);
    EXPECT_EQ(GXSequence::create(GXActionInterval::create(1), a, nullptr)->reverse(), nullptr);
}

TEST_F(IntervalActionTest, SpawnLastsAsLongAsItsLongerHalfAndTheShortHalfHolds)
{
    // The shorter half is padded with 1 s of waiting. That puts it inside a sequence, which starts
    // it on the first update, so b logs its start before a does.
    GXSpawn* spawn = GXSpawn::create(Recorder::create(1, &log, "a"), Recorder::create(2, &log, "b"), nullptr);
    EXPECT_FLOAT_EQ(spawn->getDuration(), 2.0f);
    run(spawn);
    // Nine steps give elapsed times 0 to 2 s. At 1 s, a gets its 1 and stops while b is at 0.5;
    // from then on b logs alone.
    step(0.25f, 9);
    EXPECT_EQ(take(), (Log{"start b", "start a", "a 0", "b 0", "a 0.25", "b 0.125", "a 0.5", "b 0.25", "a 0.75",
                           "b 0.375", "a 1", "stop a", "b 0.5", "b 0.625", "b 0.75", "b 0.875", "b 1", "stop b"}));
    EXPECT_EQ(running(), 0u);
}

TEST_F(IntervalActionTest, SpawnFormsAndReverse)
{
    Recorder* a = Recorder::create(1, &log, "a");
    GXArray* actions = GXArray::create();
    // Three actions are paired twice, and the longest decides: max(1, 0.5, 3) = 3.
    actions->addObject(a);
    actions->addObject(Recorder::create(0.5f, &log, "b"));
    actions->addObject(Recorder::create(3, &log, "c"));
    EXPECT_FLOAT_EQ(GXSpawn::create(actions)->getDuration(), 3.0f);
    EXPECT_FLOAT_EQ(GXSpawn::create(a, nullptr)->getDuration(), 1.0f);
    EXPECT_EQ(GXSpawn::create(static_cast<GXFiniteTimeAction*>(nullptr)), nullptr);
    EXPECT_EQ(GXSpawn::create(static_cast<GXArray*>(nullptr)), nullptr);
    EXPECT_EQ(GXSpawn::create(GXArray::create()), nullptr);
    EXPECT_EQ(GXSpawn::createWithTwoActions(a, nullptr), nullptr);
    EXPECT_EQ(GXSpawn::createWithTwoActions(nullptr, a), nullptr);
    EXPECT_EQ(GXSpawn::create(a, GXActionInterval::create(1), nullptr)->reverse(), nullptr);

    // The shorter half's padding comes first in the reverse: a~ starts halfway.
    run(GXSpawn::create(Recorder::create(0.5f, &log, "a"), Recorder::create(1, &log, "b"), nullptr)->reverse());
    // At 0.5 s the padding is over and b~ stands at 0.5, so a~ starts with 0. Both then reach 1 on
    // the fifth step.
    step(0.25f, 5);
    EXPECT_EQ(take(), (Log{"start b~", "b~ 0", "b~ 0.25", "start a~", "a~ 0", "b~ 0.5", "a~ 0.5", "b~ 0.75", "a~ 1",
                           "b~ 1", "stop a~", "stop b~"}));
}

TEST_F(IntervalActionTest, RepeatRestartsAtEachBoundaryAndGivesTheInnerActionItsEnd)
{
    GXRepeat* repeat = GXRepeat::create(Recorder::create(0.5f, &log, "a"), 3);
    EXPECT_FLOAT_EQ(repeat->getDuration(), 1.5f);
    run(repeat);
    step(0.25f, 6);
    EXPECT_EQ(running(), 1u);
    step(0.25f);
    // The third step lands on the boundary at 0.5 s and gives a 1. The restart waits for the
    // fourth step, which passes the boundary: it gives 1 again, stops and starts the inner action,
    // and goes on at 0.5 without a 0. At the end the inner action is stopped twice, by its last
    // run and by the stop of the repeat itself.
    EXPECT_EQ(take(), (Log{"start a", "a 0", "a 0.5", "a 1",                  // first run
                           "a 1", "stop a", "start a", "a 0.5", "a 1",        // second
                           "a 1", "stop a", "start a", "a 0.5", "a 1", "stop a",  // third
                           "stop a"}));
    EXPECT_EQ(running(), 0u);
}

TEST_F(IntervalActionTest, RepeatOfAnInstantActionRunsItOneTimeFewer)
{
    struct Case {
        unsigned int times;
        int calls;
    };
    // Callers who want n calls of an instant action have to ask for n + 1 times.
    const Case cases[] = {{0, 0}, {1, 0}, {2, 1}, {3, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.times);
        run(GXRepeat::create(InstantRecorder::create(&log, "call"), c.times));
        step(0.25f, 3);
        int calls = 0;
        for (const std::string& entry : take()) {
            // Starts and stops are logged as well, so the calls are picked out; a match adds 1.
            calls += entry == "call";
        }
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(running(), 0u) << "done after at most two frames";
    }
}

TEST_F(IntervalActionTest, RepeatCopiesAndReversesKeepTheirCount)
{
    GXRepeat* repeat = GXRepeat::create(InstantRecorder::create(&log, "call"), 3);
    GXRepeat* copy = static_cast<GXRepeat*>(repeat->copy());
    GXAction* actions[] = {repeat, copy, repeat->reverse()};
    for (GXAction* action : actions) {
        run(action, other);
        step(0.25f, 2);
        // A count of 3 gives two calls. The inner action is started again after the second call,
        // and that start is followed by a stop without a call.
        Log expected{"start call", "call", "stop call", "start call", "call", "stop call", "start call", "stop call"};
        EXPECT_EQ(take(), expected);
        EXPECT_EQ(running(other), 0u);
    }
    copy->release();
    EXPECT_EQ(GXRepeat::create(nullptr, 2), nullptr);
    EXPECT_EQ(GXRepeat::create(GXActionInterval::create(1), 2)->reverse(), nullptr);
}

TEST_F(IntervalActionTest, RepeatForeverCarriesTheOverrunIntoTheNextRun)
{
    GXRepeatForever* forever = run(GXRepeatForever::create(Recorder::create(1, &log, "a")));
    EXPECT_EQ(forever->getDuration(), 0.0f);
    // Elapsed time goes 0, 0.4, 0.8, 1.2. The last one ends the run with 1 and restarts it; since
    // a first step counts no time, a 0 is logged before the 0.2 s of overrun is added.
    step(0.4f, 4);
    EXPECT_EQ(take(), (Log{"start a", "a 0", "a 0.4", "a 0.8", "a 1", "start a", "a 0", "a 0.2"}))
        << "restarted at an inner elapsed time of 1.2 s";
    // Another 40 s of frames do not end it, although its own duration reads 0.
    step(0.4f, 100);
    EXPECT_FALSE(forever->isDone());
    EXPECT_EQ(running(), 1u);
    EXPECT_EQ(GXRepeatForever::create(nullptr), nullptr);
    EXPECT_EQ(GXRepeatForever::create(GXActionInterval::create(1))->reverse(), nullptr);
    EXPECT_NE(dynamic_cast<GXRepeatForever*>(forever->reverse()), nullptr);
}

TEST_F(IntervalActionTest, RepeatForeverInsideASequenceDoesNothing)
{
    // With a duration of 0 the first half is over at once: its inner action is started but gets no
    // progress and no stop, and the sequence goes on to b in the same frame.
    run(GXSequence::create(GXRepeatForever::create(Recorder::create(1, &log, "a")), Recorder::create(0.5f, &log, "b"),
                           nullptr));
    step(0.25f, 3);
    EXPECT_EQ(take(), (Log{"start a", "start b", "b 0", "b 0.5", "b 1", "stop b"}));
}

TEST_F(IntervalActionTest, ReverseTimeRunsFromOneToZero)
{
    // The inner action receives 1 minus the progress, so at 0.25 s it gets 0.75.
    GXReverseTime* reverse = run(GXReverseTime::create(Recorder::create(1, &log, "a")));
    EXPECT_FLOAT_EQ(reverse->getDuration(), 1.0f);
    step(0.25f, 5);
    EXPECT_EQ(take(), (Log{"start a", "a 1", "a 0.75", "a 0.5", "a 0.25", "a 0", "stop a"}));
    EXPECT_EQ(GXReverseTime::create(nullptr), nullptr);
    // Reversing a reversed action gives a copy of the inner one, and the log shows that copy being
    // made.
    GXFiniteTimeAction* forwards = GXReverseTime::create(Recorder::create(1, &log, "b"))->reverse();
    EXPECT_NE(dynamic_cast<Recorder*>(forwards), nullptr);
    EXPECT_EQ(take(), (Log{"copy b"}));
}

TEST_F(IntervalActionTest, TargetedActionMovesItsForcedTarget)
{
    GXTargetedAction* targeted = run(GXTargetedAction::create(other, Recorder::create(1, &log, "a")));
    targeted->retain();
    step(0.25f, 3);
    EXPECT_EQ(targeted->getTarget(), node);
    EXPECT_EQ(targeted->getForcedTarget(), other);
    // Recorders set their target's x to the progress, and three steps of a 1 s action reach 0.5.
    // The node that the manager runs the action on does not move.
    EXPECT_FLOAT_EQ(other->getPositionX(), 0.5f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 0.0f);
    step(0.25f, 2);
    EXPECT_EQ(take(), (Log{"start a", "a 0", "a 0.25", "a 0.5", "a 0.75", "a 1", "stop a"}));
    EXPECT_EQ(targeted->getTarget(), node) << "its own target stays set after the stop";
    EXPECT_EQ(targeted->reverse(), nullptr);
    targeted->release();

    EXPECT_EQ(GXTargetedAction::create(other, nullptr), nullptr);
    // Creation succeeds without a forced target. The action still takes its 0.5 s, done on the
    // third step, but its inner action is not even started.
    run(GXTargetedAction::create(nullptr, Recorder::create(0.5f, &log, "b")));
    step(0.25f, 3);
    EXPECT_EQ(take(), Log{}) << "without a forced target nothing runs";
    EXPECT_EQ(running(), 0u);
}

TEST_F(IntervalActionTest, ForcedTargetIsRetained)
{
    GXNode* forced = new GXNode();
    GXTargetedAction* targeted = GXTargetedAction::create(forced, GXActionInterval::create(1));
    EXPECT_EQ(forced->retainCount(), 2u);
    // Setting the same target again must leave the count at 2, one reference for the test and one
    // for the action.
    targeted->setForcedTarget(forced);
    EXPECT_EQ(forced->retainCount(), 2u);
    targeted->setForcedTarget(nullptr);
    EXPECT_EQ(forced->retainCount(), 1u);
    forced->release();
}

TEST_F(IntervalActionTest, SpeedScalesTheInnerClock)
{
    GXSpeed* speed = run(GXSpeed::create(Recorder::create(1, &log, "a"), 2));
    // At speed 2 a frame of 0.25 s counts as 0.5 s for the inner action: 0, 0.5, 1.
    step(0.25f, 2);
    EXPECT_EQ(running(), 1u);
    step(0.25f);
    EXPECT_EQ(take(), (Log{"start a", "a 0", "a 0.5", "a 1", "stop a"}));
    EXPECT_EQ(running(), 0u) << "done after the third step";

    speed = run(GXSpeed::create(Recorder::create(1, &log, "b"), 2));
    step(0.25f, 2);
    // The factor can change during the run. Speed 0 repeats 0.5 for three frames, speed -1 takes
    // it back to 0.25, and speed 1 needs three more frames to reach 1.
    speed->setSpeed(0);
    step(0.25f, 3);
    speed->setSpeed(-1);
    step(0.25f);
    speed->setSpeed(1);
    step(0.25f, 3);
    EXPECT_EQ(take(), (Log{"start b", "b 0", "b 0.5", "b 0.5", "b 0.5", "b 0.5", "b 0.25", "b 0.5", "b 0.75", "b 1",
                           "stop b"}));

    EXPECT_EQ(GXSpeed::create(nullptr, 1), nullptr);
    // The reverse keeps the factor and is again a speed action, so it plays the reversed inner
    // action just as fast.
    GXSpeed* reversed = dynamic_cast<GXSpeed*>(GXSpeed::create(Recorder::create(1, &log, "c"), 3)->reverse());
    ASSERT_NE(reversed, nullptr);
    EXPECT_FLOAT_EQ(reversed->getSpeed(), 3.0f);
    EXPECT_EQ(GXSpeed::create(GXActionInterval::create(1), 1)->reverse(), nullptr);
}

TEST_F(IntervalActionTest, FillerDoesNothingAndIsDoneAtOnce)
{
    ExtraAction* extra = ExtraAction::create();
    extra->setTag(7);
    // Done without ever being run, so it adds no time when it fills the empty half of a pair.
    EXPECT_TRUE(extra->isDone());
    EXPECT_EQ(extra->getDuration(), 0.0f);
    GXObject* copy = extra->copy();
    EXPECT_NE(dynamic_cast<ExtraAction*>(copy), nullptr);
    EXPECT_EQ(static_cast<ExtraAction*>(copy)->getTag(), kGXActionTagInvalid) << "not even the tag is copied";
    copy->release();
    EXPECT_NE(dynamic_cast<ExtraAction*>(extra->reverse()), nullptr);
}

}  // namespace
