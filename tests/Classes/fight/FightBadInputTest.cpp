/*
 * Plays damaged and extreme fight replies through the whole replay and checks, frame by frame,
 * that it still comes to an end. Each run records a trace; the tests then look at its last frame
 * for the result sheet, at the strip positions for their limits, and at runs of equal frames for a
 * replay that hangs. A cut reply may end in the unreadable tip instead of the sheet, but an uncut
 * one must reach the sheet.
 */
#include "tests/Classes/fight/ReplayFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace replaytest {
namespace {

class FightBadInputTest : public ReplayTest {};

// A frame's line without its number and sounds: what stands still.
std::string stillPart(const FightFrame& f)
{
    std::string line = f.Line();
    // Drops everything up to the first space, then everything from " music=" on. A line without
    // that mark is kept to its end.
    line = line.substr(line.find(' ') + 1);
    return line.substr(0, line.find(" music="));
}

// No frame line stands longer than the longest wait: the 1.0 s waits of
// the replay's start and end, a step more for the float sums.
void expectNoStuckWait(const FightTrace& trace)
{
    int run = 0, longest = 0;
    std::string previous;
    for (const FightFrame& f : trace.Frames()) {
        const std::string now = stillPart(f);
        // A run counts the frames that look alike, the first included, so three equal lines in a
        // row give 3.
        run = now == previous ? run + 1 : 1;
        previous = now;
        if (f.replay)
            longest = std::max(longest, run);
    }
    EXPECT_LE(longest, 62);
}

TEST_F(FightBadInputTest, EveryBadReplyWholeOrCutReachesTheSheetOrTheTip)
{
    for (const char* name : {"odd_low", "odd_high", "ten_rounds", "no_sides", "no_rounds", "unknown_ninjutsu",
                             "effect_unreadable", "effect_no_end", "effect_missing", "effect_empty", "role1",
                             "role2", "everything"}) {
        const std::string whole = reply(name);
        ASSERT_FALSE(whole.empty()) << name;
        // Besides the uncut text these lengths cut at three quarters, half and a quarter, after 40
        // characters, and 12 characters before the end, where only closing text is lost.
        for (size_t cut : {whole.size(), whole.size() * 3 / 4, whole.size() / 2, whole.size() / 4, size_t{40},
                           whole.size() - 12}) {
            SCOPED_TRACE(testing::Message() << name << " cut at " << cut);
            makeHub();
            const FightTrace trace = present(whole.substr(0, cut));
            const bool sheetShown = trace.Frames().back().sheet;
            EXPECT_TRUE(sheetShown || unreadableTipShown());
            if (cut == whole.size()) {
                EXPECT_TRUE(sheetShown);
            }
            for (const FightFrame& f : trace.Frames()) {
                EXPECT_GE(f.myFront, -1);
                EXPECT_LT(f.myFront, 40);
                EXPECT_GE(f.enemyFront, -1);
                EXPECT_LT(f.enemyFront, 40);
            }
            expectNoStuckWait(trace);
            // The next round builds a new hub in the same scene, so the old nodes go first and the
            // fixture's pointer to them is cleared.
            scene->removeAllChildrenWithCleanup(true);
            hub = nullptr;
        }
    }
}

TEST_F(FightBadInputTest, MoreFallsThanCardsStopAtTheListsEnds)
{
    const FightTrace trace = present(reply("ten_rounds"));
    ASSERT_TRUE(trace.Frames().back().sheet);
    for (const FightFrame& f : trace.Frames()) {
        if (!f.replay)
            continue;
        // Seven entries a strip: two cards and five empty slots.
        EXPECT_GE(f.myFront, 0);
        EXPECT_LE(f.myFront, 6);
        EXPECT_GE(f.enemyFront, 0);
        EXPECT_LE(f.enemyFront, 6);
        // A minus sign in the count's text would mean that more ninjas had fallen than the side
        // had.
        EXPECT_EQ(f.myCount.find('-'), std::string::npos) << f.Line();
        EXPECT_EQ(f.enemyCount.find('-'), std::string::npos) << f.Line();
    }
}

}  // namespace
}  // namespace replaytest
