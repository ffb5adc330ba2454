#include "tests/Classes/fight/ReplayFixture.h"

#include <gtest/gtest.h>

namespace replaytest {
namespace {

// The presentation with UI files that lack the timelines it runs or waits
// for: each one counts as completed in the next frame.
class FightLackingTest : public ReplayTest {};

TEST_F(FightLackingTest, EveryWaitEndsWhenItsTimelineIsMissing)
{
    for (const char* name : {"everything", "plain_won", "skill_mine", "skill_enemy", "limit_role0_m1", "no_rounds"}) {
        SCOPED_TRACE(name);
        const FightTrace trace = present(reply(name), 60 * 30);
        ASSERT_TRUE(trace.Frames().back().sheet);
        int replayFrames = 0;
        for (const FightFrame& f : trace.Frames())
            replayFrames += f.replay ? 1 : 0;
        // Two 1.0 s waits, the round waits and a frame or two a step.
        EXPECT_LT(replayFrames, 60 * 10);
        scene->removeAllChildrenWithCleanup(true);
        hub = nullptr;
    }
}

TEST_F(FightLackingTest, AnIntroWithoutItsTimelineHandsOverAtOnce)
{
    const FightTrace trace = present(reply("plain_won"));
    int replay = -1;
    for (const FightFrame& f : trace.Frames()) {
        if (f.replay) {
            replay = f.frame;
            break;
        }
    }
    EXPECT_EQ(replay, 1);
}

}  // namespace
}  // namespace replaytest
