#include "tests/Classes/fight/ReplayFixture.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace replaytest {
namespace {

class FightReplayTraceTest : public ReplayTest {};

// The first frame at or after `from` whose line holds `text`; -1 when none.
int firstWith(const std::vector<FightFrame>& frames, const std::string& text, int from = 0)
{
    for (size_t i = static_cast<size_t>(from); i < frames.size(); ++i)
        if (frames[i].Line().find(text) != std::string::npos)
            return static_cast<int>(i);
    return -1;
}

TEST_F(FightReplayTraceTest, OneReplyTwiceGivesTheSameTrace)
{
    const std::string first = present(reply("everything")).Text();
    scene->removeAllChildrenWithCleanup(true);
    hub = nullptr;
    drainPool();
    const std::string second = present(reply("everything")).Text();
    EXPECT_NE(first.find("sheet=1"), std::string::npos);
    std::istringstream a(first), b(second);
    std::string lineA, lineB;
    while (std::getline(a, lineA)) {
        ASSERT_TRUE(std::getline(b, lineB)) << "the second trace ends before: " << lineA;
        ASSERT_EQ(lineA, lineB);
    }
    EXPECT_FALSE(std::getline(b, lineB)) << "the second trace goes on: " << lineB;
}

TEST_F(FightReplayTraceTest, ARoundWithEverythingRunsInItsOrder)
{
    const FightTrace trace = present(reply("everything"));
    const std::vector<FightFrame>& f = trace.Frames();

    // The replay comes with effect 17 and the music paused.
    const int start = firstWith(f, "replay=1");
    ASSERT_GE(start, 0);
    EXPECT_GE(f[static_cast<size_t>(start)].effectsStarted, 1);
    EXPECT_FALSE(f[static_cast<size_t>(start)].music);
    EXPECT_EQ(f[static_cast<size_t>(start)].state, 0);

    // The music comes back with the first round, after more than 1.0 s.
    const int firstRound = firstWith(f, "round=0");
    ASSERT_GT(firstRound, start);
    EXPECT_EQ(f[static_cast<size_t>(firstRound)].state, 3);
    EXPECT_TRUE(f[static_cast<size_t>(firstRound)].music);
    // Sixty steps of 1/60 s gather just over 1.0 s in float.
    EXPECT_GE(firstRound - start, 60);
    EXPECT_LE(firstRound - start, 61);

    // The 0.5 s round wait, then both front cards light up.
    const int lit = firstWith(f, "lit=11", firstRound);
    ASSERT_GT(lit, firstRound);
    EXPECT_EQ(lit - firstRound, 30);

    // Restraint, the player's skill, the enemy's, then the ray, the hurt and the fall.
    const std::vector<std::string> order = {
        "limit:showprops",
        "numbers:showLimitEnemyEffect",
        "myskill:showskill",
        "myskill:closeskill",
        "effect:animations/skill_fire.ccbi ",
        "numbers:showMySkillEffect",
        "anim=-/preskill",
        "enemyskill:showskill",
        "enemyskill:closeskill",
        "effect:animations/skill_water.ccbi(flipped)",
        "numbers:showEnemySkillEffect",
        "ray:showray",
        "anim=-/gethurt",
        "anim=-/showhurtval",
        "fallen=0/1",
    };
    int at = lit;
    for (const std::string& step : order) {
        const int next = firstWith(f, step, at);
        ASSERT_GE(next, at) << step;
        at = next;
    }
    // Effect 14 sounds with the ray.
    const int ray = firstWith(f, "ray:showray", lit);
    EXPECT_GE(f[static_cast<size_t>(ray)].effectsStarted, 1);
    // The restraint took 15 from the enemy's 300; the skills added 40 and 20.
    EXPECT_NE(firstWith(f, "value=300/285", lit), -1);
    EXPECT_NE(firstWith(f, "value=340/285", lit), -1);
    EXPECT_NE(firstWith(f, "value=340/305", lit), -1);
}

TEST_F(FightReplayTraceTest, TheSheetFollowsStateOneAndTheReplayAndIntroNeverBothLack)
{
    const FightTrace trace = present(reply("everything"));
    const std::vector<FightFrame>& f = trace.Frames();
    int handOver = -1;
    for (size_t i = 0; i < f.size(); ++i) {
        if (f[i].replay && f[i].state == 1) {
            handOver = static_cast<int>(i);
            break;
        }
    }
    ASSERT_GE(handOver, 0);
    ASSERT_LT(static_cast<size_t>(handOver + 1), f.size());
    EXPECT_TRUE(f[static_cast<size_t>(handOver + 1)].sheet);
    EXPECT_FALSE(f[static_cast<size_t>(handOver + 1)].replay);
    for (size_t i = 0; i < static_cast<size_t>(handOver + 1); ++i)
        EXPECT_TRUE(f[i].intro || f[i].replay) << "frame " << i;
    // The intro gives way to the replay for one frame together, then leaves.
    const int replay = firstWith(f, "replay=1");
    EXPECT_TRUE(f[static_cast<size_t>(replay)].intro);
    EXPECT_FALSE(f[static_cast<size_t>(replay + 1)].intro);
}

}  // namespace
}  // namespace replaytest
