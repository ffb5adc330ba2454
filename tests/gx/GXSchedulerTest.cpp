/*
 * Exercises the scheduler's three kinds of schedule: per-frame updates ordered by priority,
 * selector timers grouped by target, and script handlers reached by id. Probes record each call
 * and can run a hook from inside it, which lets a test change the schedule while the scheduler is
 * walking it. Retain counts tell whether the scheduler has let go of a target, since it holds a
 * reference while something is scheduled. Each test steps a scheduler of its own by hand and must
 * unschedule stack probes before they are destroyed.
 */
#include "gx/GXScheduler.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gx/cocoa/GXAutoreleasePool.h"
#include "tests/gx/RecordingScriptEngine.h"

using namespace gx;

namespace {

// A target that records what the scheduler calls on it.
class Probe : public GXObject {
public:
    explicit Probe(std::vector<std::string>* log = nullptr, const char* name = "") : m_log(log), m_name(name) {}

    void update(float dt) override
    {
        updates.push_back(dt);
        if (m_log) {
            m_log->push_back(m_name);
        }
        // The call is recorded before the hook runs, so a hook that unschedules its own or other
        // targets leaves this entry in place.
        if (onUpdate) {
            onUpdate();
        }
    }
    void tick(float elapsed)
    {
        ticks.push_back(elapsed);
        if (onTick) {
            onTick();
        }
    }
    void tock(float elapsed) { tocks.push_back(elapsed); }

    std::vector<float> updates;
    std::vector<float> ticks;
    std::vector<float> tocks;
    std::function<void()> onUpdate;
    std::function<void()> onTick;

private:
    std::vector<std::string>* m_log;
    std::string m_name;
};

// Pointers to Probe members cast to the scheduler's base-class signature: they may be scheduled
// only on objects that really are Probes.
const ScheduleSelector kTick = static_cast<ScheduleSelector>(&Probe::tick);
const ScheduleSelector kTock = static_cast<ScheduleSelector>(&Probe::tock);

// What the end of a frame does: autoreleased entries are then held only by the scheduler.
void drainPool()
{
    GXPoolManager::sharedPoolManager()->pop();
}

void run(GXScheduler& scheduler, int ticks, float dt)
{
    for (int i = 0; i < ticks; ++i) {
        scheduler.update(dt);
    }
}

struct TimerCase {
    // Becomes part of the test's name through the generator below, so it must be unique and made
    // of letters, digits or underscores.
    const char* name;
    float interval;
    unsigned int repeat;
    float delay;
    float dt;
    int ticks;
    std::vector<float> firings;  // elapsed time handed to each call
    bool removed;                // gone from the scheduler afterwards
};

class TimerTable : public ::testing::TestWithParam<TimerCase> {};

TEST_P(TimerTable, FiresAsScheduled)
{
    const TimerCase& c = GetParam();
    GXScheduler scheduler;
    Probe* probe = new Probe();
    scheduler.scheduleSelector(kTick, probe, c.interval, c.repeat, c.delay, false);
    run(scheduler, c.ticks, c.dt);

    // Exact comparison of floats works here because each dt is a multiple of 0.25, whose small
    // sums have no rounding error.
    EXPECT_EQ(probe->ticks, c.firings);
    // The timer element holds the only other reference.
    EXPECT_EQ(probe->retainCount(), c.removed ? 1u : 2u);
    probe->release();
}

// With interval 0.5, delay 0.25 and dt 0.75, tick 2 reaches 0.75 and fires, taking off the delay
// to leave 0.5; tick 3 reaches 1.25, fires and starts again from 0; tick 4 fires at 0.75. With
// interval 1, repeat 2 and dt 0.25 the calls come on ticks 5, 9 and 13, and the remaining seven of
// the 20 show that nothing follows.
INSTANTIATE_TEST_SUITE_P(
    Scheduler, TimerTable,
    ::testing::Values(
        // The first tick only arms a timer.
        TimerCase{"IntervalZeroEveryTickButFirst", 0.0f, kGXRepeatForever, 0.0f, 0.25f, 4, {0.25f, 0.25f, 0.25f},
                  false},
        TimerCase{"ArmOnlyOnFirstTick", 1.0f, kGXRepeatForever, 0.0f, 0.25f, 1, {}, false},
        // A plain repeating timer fires at most once a tick and drops the excess.
        TimerCase{"RepeatingDropsExcess", 0.5f, kGXRepeatForever, 0.0f, 0.75f, 4, {0.75f, 0.75f, 0.75f}, false},
        // A timer with a delay keeps the time beyond it.
        TimerCase{"DelayKeepsExcess", 0.5f, kGXRepeatForever, 0.25f, 0.75f, 4, {0.75f, 1.25f, 0.75f}, false},
        // Repeat r means r + 1 firings, then the timer is gone.
        TimerCase{"RepeatTwoFiresThrice", 1.0f, 2, 0.0f, 0.25f, 20, {1.0f, 1.0f, 1.0f}, true},
        TimerCase{"RepeatZeroFiresOnce", 0.5f, 0, 0.0f, 0.25f, 10, {0.5f}, true},
        TimerCase{"OnceAfterDelay", 0.0f, 0, 1.0f, 0.25f, 10, {1.0f}, true},
        TimerCase{"DelayThenRepeatOnce", 0.5f, 1, 0.5f, 0.25f, 10, {0.5f, 0.5f}, true}),
    [](const ::testing::TestParamInfo<TimerCase>& info) { return std::string(info.param.name); });

TEST(Scheduler, ReschedulingChangesOnlyTheInterval)
{
    GXScheduler scheduler;
    Probe* probe = new Probe();
    scheduler.scheduleSelector(kTick, probe, 1.0f, 0, 0.0f, false);
    scheduler.update(0.25f);
    // Interval 0.5: the repeat count (once) and the elapsed time stay.
    scheduler.scheduleSelector(kTick, probe, 0.5f, kGXRepeatForever, 2.0f, false);
    // Tick 1 has armed the timer, so it fires on the second of these eight ticks. Had the second
    // call's endless repeat been taken over, 2 seconds at 0.5 would have allowed more than one
    // firing.
    run(scheduler, 8, 0.25f);
    EXPECT_EQ(probe->ticks, std::vector<float>({0.5f}));
    probe->release();
}

TEST(Scheduler, FinishedTimerLeavesItsOwnScheduler)
{
    // Not the director's scheduler: the timer must remove itself from this one.
    GXScheduler scheduler;
    Probe* probe = new Probe();
    scheduler.scheduleSelector(kTick, probe, 0.25f, 0, 0.0f, false);
    // Arm, fire, and one more tick that must find nothing left.
    run(scheduler, 3, 0.25f);
    EXPECT_EQ(probe->ticks.size(), 1u);
    EXPECT_EQ(probe->retainCount(), 1u);
    probe->release();
}

TEST(Scheduler, UpdatesRunByPriorityThenOrderOfScheduling)
{
    std::vector<std::string> log;
    GXScheduler scheduler;
    Probe first(&log, "first"), second(&log, "second"), third(&log, "third"), fourth(&log, "fourth"),
        fifth(&log, "fifth"), system(&log, "system");
    scheduler.scheduleUpdateForTarget(&first, 5, false);
    scheduler.scheduleUpdateForTarget(&second, -1, false);
    scheduler.scheduleUpdateForTarget(&third, 0, false);
    scheduler.scheduleUpdateForTarget(&fourth, -1, false);
    scheduler.scheduleUpdateForTarget(&fifth, 3, false);
    scheduler.scheduleUpdateForTarget(&system, kGXPrioritySystem, false);
    scheduler.update(0.25f);
    // Negative priorities run from the lowest up, then zero, then the positive ones. The two at -1
    // keep the order they were scheduled in, and system comes first though it was scheduled last.
    EXPECT_EQ(log, std::vector<std::string>({"system", "second", "fourth", "third", "fifth", "first"}));
    // Locals are destroyed in reverse order, so the probes go before the scheduler, which must
    // drop its references to them first.
    scheduler.unscheduleAll();
}

TEST(Scheduler, UpdateAddedBehindTheCurrentRunsInTheSameTick)
{
    std::vector<std::string> log;
    GXScheduler scheduler;
    Probe adder(&log, "adder"), late(&log, "late"), positive(&log, "positive");
    // The hook runs while the scheduler is inside the zero-priority group: late joins the end of
    // that group and positive a group still to come, so both are reached in this tick.
    adder.onUpdate = [&] {
        scheduler.scheduleUpdateForTarget(&late, 0, false);
        scheduler.scheduleUpdateForTarget(&positive, 1, false);
    };
    scheduler.scheduleUpdateForTarget(&adder, 0, false);
    scheduler.update(0.25f);
    EXPECT_EQ(log, std::vector<std::string>({"adder", "late", "positive"}));
    scheduler.unscheduleAll();
}

TEST(Scheduler, UnscheduledDuringTickIsSkippedAndRevivable)
{
    std::vector<std::string> log;
    GXScheduler scheduler;
    Probe killer(&log, "killer"), victim(&log, "victim"), after(&log, "after");
    scheduler.scheduleUpdateForTarget(&killer, 0, false);
    scheduler.scheduleUpdateForTarget(&victim, 7, false);
    scheduler.scheduleUpdateForTarget(&after, 9, false);
    killer.onUpdate = [&] { scheduler.unscheduleUpdateForTarget(&victim); };
    scheduler.update(0.25f);
    EXPECT_EQ(log, std::vector<std::string>({"killer", "after"}));
    EXPECT_EQ(victim.retainCount(), 1u);

    // Unscheduled and scheduled again in one tick: it keeps priority 7 and is
    // skipped for the rest of that tick only.
    log.clear();
    scheduler.scheduleUpdateForTarget(&victim, 7, false);
    killer.onUpdate = [&] {
        scheduler.unscheduleUpdateForTarget(&victim);
        scheduler.scheduleUpdateForTarget(&victim, 100, false);
        killer.onUpdate = nullptr;
    };
    scheduler.update(0.25f);
    scheduler.update(0.25f);
    // Victim stands between killer at 0 and after at 9 in both ticks, the place of priority 7; at
    // 100 it would have come after both.
    EXPECT_EQ(log, std::vector<std::string>({"killer", "victim", "after", "killer", "victim", "after"}));
    scheduler.unscheduleAll();
}

TEST(Scheduler, SelectorUnschedulingItselfLetsTheNextTimerRun)
{
    GXScheduler scheduler;
    Probe* probe = new Probe();
    probe->onTick = [&] { scheduler.unscheduleSelector(kTick, probe); };
    scheduler.scheduleSelector(kTick, probe, 0.0f, false);
    scheduler.scheduleSelector(kTock, probe, 0.0f, 0, 0.0f, false);
    // The first tick arms both timers. In the second, kTick removes itself from the list being
    // walked, and kTock, next in line, must not be passed over.
    run(scheduler, 2, 0.25f);
    EXPECT_EQ(probe->ticks.size(), 1u);
    EXPECT_EQ(probe->tocks.size(), 1u);
    // Both timers gone: the element left at the end of its iteration.
    EXPECT_EQ(probe->retainCount(), 1u);
    probe->release();
}

TEST(Scheduler, TimerAddedDuringItsTargetsTurnIsArmedInTheSameTick)
{
    GXScheduler scheduler;
    Probe* probe = new Probe();
    probe->onTick = [&] {
        scheduler.scheduleSelector(kTock, probe, 0.0f, false);
        probe->onTick = nullptr;
    };
    scheduler.scheduleSelector(kTick, probe, 0.0f, false);
    // Tick 1 arms kTick; tick 2 fires it, adds kTock and arms that too. Were kTock armed only on
    // tick 3, the check after that tick would find no call.
    run(scheduler, 2, 0.25f);
    EXPECT_TRUE(probe->tocks.empty());
    scheduler.update(0.25f);
    EXPECT_EQ(probe->tocks.size(), 1u);
    scheduler.unscheduleAll();
    probe->release();
}

TEST(Scheduler, UnscheduleAllFromATimerSurvivesTheWalk)
{
    GXScheduler scheduler;
    Probe* a = new Probe();
    Probe* b = new Probe();
    a->onTick = [&] { scheduler.unscheduleAll(); };
    scheduler.scheduleSelector(kTick, a, 0.0f, false);
    scheduler.scheduleSelector(kTock, a, 0.0f, false);
    scheduler.scheduleSelector(kTick, b, 0.0f, false);
    // On tick 2 the first timer empties the scheduler during its own call, so neither that
    // target's second timer nor the next target may fire afterwards.
    run(scheduler, 3, 0.25f);
    EXPECT_EQ(a->ticks.size(), 1u);
    EXPECT_TRUE(a->tocks.empty());
    EXPECT_TRUE(b->ticks.empty());
    EXPECT_EQ(a->retainCount(), 1u);
    EXPECT_EQ(b->retainCount(), 1u);
    a->release();
    b->release();
}

TEST(Scheduler, PausedTargetsAreSkipped)
{
    GXScheduler scheduler;
    Probe probe;
    scheduler.scheduleUpdateForTarget(&probe, 0, true);
    scheduler.scheduleSelector(kTick, &probe, 0.0f, false);  // the new element takes false
    run(scheduler, 2, 0.25f);
    EXPECT_TRUE(probe.updates.empty());
    EXPECT_EQ(probe.ticks.size(), 1u);

    // The timer's flag decides here, although the update entry of the same target is still paused.
    EXPECT_FALSE(scheduler.isTargetPaused(&probe));
    scheduler.pauseTarget(&probe);
    EXPECT_TRUE(scheduler.isTargetPaused(&probe));
    run(scheduler, 2, 0.25f);
    EXPECT_EQ(probe.ticks.size(), 1u);
    scheduler.resumeTarget(&probe);
    EXPECT_FALSE(scheduler.isTargetPaused(&probe));
    // Pausing does not disarm the timer: it fires on the first tick after resuming.
    scheduler.update(0.25f);
    EXPECT_EQ(probe.updates.size(), 1u);
    EXPECT_EQ(probe.ticks.size(), 2u);
    scheduler.unscheduleAll();
    EXPECT_FALSE(scheduler.isTargetPaused(&probe)) << "a target without schedules is not paused";
}

TEST(Scheduler, TimeScaleMultipliesEveryDelta)
{
    GXScheduler scheduler;
    Probe probe;
    scheduler.setTimeScale(2.0f);
    scheduler.scheduleUpdateForTarget(&probe, 0, false);
    scheduler.scheduleSelector(kTick, &probe, 0.0f, false);
    // Scaled, each tick lasts 0.5: the update sees both, the timer only the second because the
    // first arms it.
    run(scheduler, 2, 0.25f);
    EXPECT_EQ(probe.updates, std::vector<float>({0.5f, 0.5f}));
    EXPECT_EQ(probe.ticks, std::vector<float>({0.5f}));
    scheduler.unscheduleAll();
}

TEST(Scheduler, UnscheduleAllWithMinPriorityZeroKeepsNegativeUpdates)
{
    // Made before the scheduler and so destroyed after it, which keeps the engine installed for as
    // long as entries can give handlers back.
    gxtest::ScopedScriptEngine script(kScriptTypeLua);
    GXScheduler scheduler;
    Probe negative, negativeWithTimer, zero, positive;
    scheduler.scheduleUpdateForTarget(&negative, -3, false);
    scheduler.scheduleUpdateForTarget(&negativeWithTimer, -2, false);
    scheduler.scheduleSelector(kTick, &negativeWithTimer, 0.0f, false);
    scheduler.scheduleUpdateForTarget(&zero, 0, false);
    scheduler.scheduleUpdateForTarget(&positive, 4, false);
    scheduler.scheduleScriptFunc(11, 0.0f, false);
    drainPool();

    // The threshold applies to updates only; timers go whatever their target's priority is. A
    // target that loses its timers this way loses its update too, which is why negativeWithTimer
    // at -2 goes while negative at -3 stays.
    scheduler.unscheduleAllWithMinPriority(0);
    EXPECT_EQ(negative.retainCount(), 2u);
    EXPECT_EQ(negativeWithTimer.retainCount(), 1u);
    EXPECT_EQ(zero.retainCount(), 1u);
    EXPECT_EQ(positive.retainCount(), 1u);
    // The script entry went at once and gave its handler back.
    EXPECT_EQ(script.engine->removedHandlers, std::vector<int>({11}));
    run(scheduler, 2, 0.25f);
    EXPECT_EQ(negative.updates.size(), 2u);
    EXPECT_TRUE(script.engine->schedules.empty());
    scheduler.unscheduleAll();
}

TEST(Scheduler, ScriptTimersFireUntilTheirEntryIsUnscheduled)
{
    gxtest::ScopedScriptEngine script(kScriptTypeLua);
    GXScheduler scheduler;
    unsigned int id = scheduler.scheduleScriptFunc(5, 0.5f, false);
    drainPool();
    // Armed on tick 1, the entry fires on ticks 3 and 5, each time at 0.5.
    run(scheduler, 5, 0.25f);
    ASSERT_EQ(script.engine->schedules.size(), 2u);
    EXPECT_EQ(script.engine->schedules[0].handler, 5);
    EXPECT_EQ(script.engine->schedules[0].dt, 0.5f);
    EXPECT_EQ(script.engine->schedules[0].node, nullptr);

    scheduler.unscheduleScriptEntry(id + 1000);
    scheduler.unscheduleScriptEntry(id);
    EXPECT_TRUE(script.engine->removedHandlers.empty());  // removed by the next tick
    run(scheduler, 4, 0.25f);
    EXPECT_EQ(script.engine->schedules.size(), 2u);
    EXPECT_EQ(script.engine->removedHandlers, std::vector<int>({5}));
}

TEST(Scheduler, ScriptHandlerUnschedulingEverythingEndsTheWalk)
{
    gxtest::ScopedScriptEngine script(kScriptTypeLua);
    GXScheduler scheduler;
    scheduler.scheduleScriptFunc(1, 0.0f, false);
    scheduler.scheduleScriptFunc(2, 0.0f, false);
    scheduler.scheduleScriptFunc(3, 0.0f, false);
    drainPool();
    script.engine->onSchedule = [&](int) { scheduler.unscheduleAll(); };
    run(scheduler, 3, 0.25f);
    // The last entry runs first; the others were gone before their turn.
    ASSERT_EQ(script.engine->schedules.size(), 1u);
    EXPECT_EQ(script.engine->schedules[0].handler, 3);
    EXPECT_EQ(script.engine->removedHandlers.size(), 3u);
}

}  // namespace
