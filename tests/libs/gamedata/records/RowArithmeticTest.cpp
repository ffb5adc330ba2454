/*
 * Pins the arithmetic that turns game values such as tower, level or quality into row ids, codes,
 * rewards and texts. The rules are called directly with numbers or with one record filled by hand,
 * so no table is loaded. Many cases probe the edges: float results are clamped to the int range,
 * NaN gives 0, and an index outside the numbered columns gives 0. The tests share no state and can
 * run in any order.
 */
#include "libs/gamedata/src/records/Struct_Consumeinfo.h"
#include "libs/gamedata/src/records/Struct_Markmerge.h"
#include "libs/gamedata/src/records/Struct_Newcardinfo.h"
#include "libs/gamedata/src/records/Struct_Ninjastrength.h"
#include "libs/gamedata/src/records/Struct_Roundinfo.h"
#include "libs/gamedata/src/records/Struct_Storyinfo.h"
#include "libs/gamedata/src/rules/AdventureRows.h"
#include "libs/gamedata/src/rules/AnnounceCycle.h"
#include "libs/gamedata/src/rules/CardRows.h"
#include "libs/gamedata/src/rules/CountryWarRows.h"
#include "libs/gamedata/src/rules/DuelFigures.h"
#include "libs/gamedata/src/rules/PlunderCode.h"
#include "libs/gamedata/src/rules/ReincarnationRows.h"
#include "libs/gamedata/src/rules/StrengthRows.h"
#include "libs/gamedata/src/rules/TowerRows.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace {

// Rows count from 1 without gaps, as (tower - 1) * 7 + floor: tower 3, floor 2 is 2 * 7 + 2 = 16.
TEST(TowerRows, FloorRowsRunSevenToATower)
{
    const struct { int tower, floor, row; } cases[] = {
        {1, 1, 1}, {1, 7, 7}, {2, 1, 8}, {3, 1, 15}, {3, 2, 16}, {3, 7, 21},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TowerFloorRowId(c.tower, c.floor), c.row) << "tower " << c.tower << " floor " << c.floor;
    }
}

TEST(PlunderCode, HigherEqualAndLowerTargetsGetSeparateCodes)
{
    // A higher target's code is the difference, a lower one's is 300 plus the difference (18
    // against 20 gives 302), and an equal one shares code 1 with a target one above. The extreme
    // pairs differ by more than an int can hold, so the subtraction has to be done in a wider or
    // unsigned type.
    const struct { int target, player; unsigned code; } cases[] = {
        {20, 20, 1}, {25, 20, 5}, {21, 20, 1}, {18, 20, 302}, {19, 20, 301},
        {1, 300, 599}, {INT_MAX, INT_MIN, 4294967295u}, {INT_MIN, 0, 2147483948u},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PlunderChanceCode(c.target, c.player), c.code) << c.target << " vs " << c.player;
    }
}

TEST(StrengthRows, MaximumIsHalfTheRowsAndLargeStonesFollowTheSmallOnes)
{
    // An odd row is dropped by the halving (21 gives 10), and a negative count gives 0 instead of
    // a negative level.
    const struct { int rows, max; } maxima[] = {{21, 10}, {20, 10}, {1, 0}, {0, 0}, {-4, 0}};
    for (const auto& c : maxima) {
        EXPECT_EQ(StrengthMaxLevel(c.rows), c.max) << c.rows << " rows";
    }
    // A small stone at level n uses row n + 1. Large stones start after the small ones' max rows,
    // so level 9 of 10 is row 10 + 9 + 1 = 20.
    const struct { int level, max; StarStone stone; int row; } rows[] = {
        {0, 10, StarStone::kSmall, 1}, {9, 10, StarStone::kSmall, 10},
        {0, 10, StarStone::kLarge, 11}, {9, 10, StarStone::kLarge, 20},
    };
    for (const auto& c : rows) {
        EXPECT_EQ(StrengthRowId(c.level, c.max, c.stone), c.row) << "level " << c.level;
    }
}

TEST(StrengthRows, RateByStoneCountAndGainOfABonusFraction)
{
    Struct_Ninjastrength row;
    row.m_rate1 = 40;
    row.m_rate2 = 50;
    row.m_rate3 = 60;
    row.m_rate4 = 70;
    // Only counts 1 to 4 have a rate column; no stones, a fifth stone and a negative count all
    // give 0.
    const struct { int stones, rate; } rates[] = {{0, 0}, {1, 40}, {2, 50}, {3, 60}, {4, 70}, {5, 0}, {-1, 0}};
    for (const auto& c : rates) {
        EXPECT_EQ(StrengthRate(row, c.stones), c.rate) << c.stones << " stones";
    }
    // The gain is the rate applied to the midpoint of minimum and maximum, then truncated: 0.1 of
    // 110 is 11, and 0.05 of 10.5 is about 0.5 and gives 0. In the last case minimum + maximum
    // does not fit an int, yet the result must still be INT_MAX.
    const struct { float rate; int minimum, maximum, gain; } gains[] = {
        {0.1f, 100, 120, 11}, {0.05f, 10, 11, 0}, {0.0f, 100, 200, 0},
        {NAN, 100, 200, 0}, {INFINITY, 1, 1, INT_MAX}, {1.0f, INT_MAX, INT_MAX, INT_MAX},
    };
    for (const auto& c : gains) {
        EXPECT_EQ(StrengthGain(c.rate, c.minimum, c.maximum), c.gain) << c.rate;
    }
}

TEST(ReincarnationRows, FiveRowsPerLevelAndTheNextLevelCappedAtThree)
{
    // The row is (level - 1) * 5 + quality, so quality 3 at level 2 is 5 + 3 = 8.
    EXPECT_EQ(NewlifePropRowId(1, 1), 1);
    EXPECT_EQ(NewlifePropRowId(5, 1), 5);
    EXPECT_EQ(NewlifePropRowId(3, 2), 8);
    EXPECT_EQ(NewlifePropRowId(5, 3), 15);
    EXPECT_FALSE(NewlifePropApplies(3, 0));
    EXPECT_FALSE(NewlifePropApplies(0, 2));
    EXPECT_TRUE(NewlifePropApplies(1, 1));
    // Only the five qualities from level 1 have rows of their own.
    EXPECT_TRUE(NewlifePropKeyed(1, 1));
    EXPECT_TRUE(NewlifePropKeyed(5, 3));
    // The row formula alone would accept these qualities and land on another quality's row, which
    // is why the range check is separate from the row id.
    EXPECT_FALSE(NewlifePropKeyed(6, 1)) << "row 6 is quality 1's at level 2";
    EXPECT_FALSE(NewlifePropKeyed(0, 2)) << "row 5 is quality 5's at level 1";
    EXPECT_FALSE(NewlifePropKeyed(3, 0));
    // Here the level is the current one and the row belongs to the next: min(level, 2) * 5 +
    // quality. Quality 2 at level 2 and at level 3 both give 12, since level 3 is the last with
    // rows.
    const struct { int quality, level, row; } next[] = {{2, 0, 2}, {2, 1, 7}, {2, 2, 12}, {2, 3, 12}, {4, 7, 14}};
    for (const auto& c : next) {
        EXPECT_EQ(NewlifeConfigRowId(c.quality, c.level), c.row) << "quality " << c.quality << " level " << c.level;
    }
}

TEST(ReincarnationRows, RestrainPercentages)
{
    EXPECT_EQ(RestrainBasePercent(0.155f), 15);
    EXPECT_EQ(RestrainBasePercent(0.0f), 0);
    EXPECT_EQ(RestrainBasePercent(NAN), 0);
    // At level 0 the base stands alone and the fraction is ignored. Above that the truncated
    // percentage is added once, whatever the level: 12 + 15 = 27 for level 2.
    EXPECT_EQ(RestrainPercent(0, 0.5f, 15), 15);
    EXPECT_EQ(RestrainPercent(1, 0.05f, 15), 20);
    EXPECT_EQ(RestrainPercent(2, 0.123f, 15), 27);
    // The base of 15 is added to a value already at the int limit, so the sum must be clamped as
    // well.
    EXPECT_EQ(RestrainPercent(1, INFINITY, 15), INT_MAX);
}

TEST(AnnounceCycle, RowsOneToThreeCycleThroughPositionZero)
{
    // Positions stay below the row count, so with 3 rows the step after 2 is 0.
    unsigned position = 1;
    const unsigned expected[] = {2, 0, 1, 2, 0, 1};
    for (unsigned next : expected) {
        position = NextAnnouncePosition(position, 3);
        EXPECT_EQ(position, next);
    }
    // Adding 1 to the largest unsigned value wraps to 0, and a count of 0 must not be used as a
    // divisor.
    EXPECT_EQ(NextAnnouncePosition(4294967295u, 3), 0u);
    EXPECT_EQ(NextAnnouncePosition(5, 0), 0u);
}

TEST(DuelFigures, SinglePrecisionProductsTruncatedTowardZero)
{
    // The loss is not the negated int result: INT_MIN has no positive counterpart and must become
    // INT_MAX, and an infinite product must give INT_MIN, not -INT_MAX.
    const struct { int amount; float share; int won, lost; } cases[] = {
        {1000, 0.15f, 150, -150}, {999, 0.1f, 99, -99}, {0, 0.5f, 0, 0}, {7, NAN, 0, 0},
        {INT_MIN, 1.0f, INT_MIN, INT_MAX}, {1, INFINITY, INT_MAX, INT_MIN},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DuelSilverWon(c.amount, c.share), c.won) << c.amount << " x " << c.share;
        EXPECT_EQ(DuelSilverLost(c.amount, c.share), c.lost) << c.amount << " x " << c.share;
    }
}

TEST(CountryWarRows, OfficePackages)
{
    const struct { int index, package; } cases[] = {{0, 1}, {1, 2}, {2, 2}, {3, 3}, {6, 3}};
    for (const auto& c : cases) {
        EXPECT_EQ(OfficePackageId(c.index), c.package) << "office " << c.index;
    }
}

TEST(AdventureRows, RoundStartsEverySixRows)
{
    // The first row of a round is (row - 1) / 6 * 6 + 1; row 22 gives 21 / 6 = 3, then 3 * 6 + 1 =
    // 19.
    const struct { int row, first; } cases[] = {{1, 1}, {6, 1}, {7, 7}, {12, 7}, {22, 19}, {30, 25}};
    for (const auto& c : cases) {
        EXPECT_EQ(RoundFirstRowId(c.row), c.first) << "row " << c.row;
    }
}

TEST(AdventureRows, RewardsByHardLevel)
{
    Struct_Roundinfo step;
    step.m_exp1 = 1;
    step.m_exp3 = 3;
    step.m_exp15 = 15;
    step.m_silver3 = 30;
    Struct_Storyinfo chapter;
    chapter.m_exp3 = 35;
    chapter.m_silver3 = 20;
    chapter.m_drop3 = 50;
    chapter.m_drop15 = 62;
    EXPECT_EQ(StepExp(step, 1), 1u);
    EXPECT_EQ(StepExp(step, 3), 3u);
    EXPECT_EQ(StepExp(step, 15), 15u);
    EXPECT_EQ(StepExp(step, 0), 0u);
    EXPECT_EQ(StepExp(step, 16), 0u);
    EXPECT_EQ(StepSilver(step, 3), 30u);
    EXPECT_EQ(ChapterExp(chapter, 3), 35u);
    EXPECT_EQ(ChapterSilver(chapter, 3), 20u);
    EXPECT_EQ(ChapterDrop(chapter, 3), 50u);
    EXPECT_EQ(ChapterDrop(chapter, 15), 62u);
    EXPECT_EQ(ChapterDrop(chapter, -1), 0u);
}

TEST(AdventureRows, OnlyAFirstEnemyMakesABossStep)
{
    // The first check relies on a new record holding 0 in m_enemy1; the enemies set in other
    // columns must not count.
    Struct_Roundinfo step;
    step.m_enemy2 = 5;
    step.m_enemy15 = 9;
    EXPECT_FALSE(IsBossStep(step));
    step.m_enemy1 = 3;
    EXPECT_TRUE(IsBossStep(step));
}

TEST(CardRows, FragmentsCountWhereverTheyStand)
{
    Struct_Markmerge recipe;
    EXPECT_EQ(MarkFragmentCount(recipe), 0);
    recipe.m_fragment1 = 101;
    recipe.m_fragment2 = 102;
    recipe.m_fragment3 = 103;
    EXPECT_EQ(MarkFragmentCount(recipe), 3);
    EXPECT_EQ(MarkFragmentAt(recipe, 2), 103u);
    EXPECT_EQ(MarkFragmentAt(recipe, 3), 0u);
    EXPECT_EQ(MarkFragmentAt(recipe, 8), 0u);
    EXPECT_EQ(MarkFragmentAt(recipe, -1), 0u);
    // With a gap the count is no bound for the index: four fragments are counted, but the fourth
    // stands at index 7, so a loop has to visit all eight places.
    recipe.m_fragment8 = 108;
    EXPECT_EQ(MarkFragmentCount(recipe), 4);
    EXPECT_EQ(MarkFragmentAt(recipe, 7), 108u);
}

TEST(CardRows, ConsumableCountsAndIdsTruncate)
{
    // A plain cast of NaN, infinity or 3e38 to int is undefined behaviour, so these cases need
    // explicit handling before the conversion.
    const struct { float need, ninja; int needCount, ninjaId; } cases[] = {
        {10.9f, 12.0f, 10, 12}, {0.0f, -0.0f, 0, 0}, {NAN, INFINITY, 0, INT_MAX}, {-3.7f, 3e38f, -3, INT_MAX},
    };
    for (const auto& c : cases) {
        Struct_Consumeinfo item;
        item.m_needcount = c.need;
        item.m_ninjaid = c.ninja;
        EXPECT_EQ(ConsumeNeedCount(item), c.needCount) << c.need;
        EXPECT_EQ(ConsumeNinjaId(item), c.ninjaId) << c.ninja;
    }
}

TEST(CardRows, LockedSlotTextJoinsTheFiveLines)
{
    Struct_Newcardinfo slot;
    slot.m_text1 = "Opens at level 5.";
    // Empty lines keep their line break, so five lines always give four breaks and none follows
    // the last line.
    EXPECT_EQ(LockedSlotText(slot), "Opens at level 5.\n\n\n\n");
    slot.m_text2 = "b";
    slot.m_text5 = "e";
    EXPECT_EQ(LockedSlotText(slot), "Opens at level 5.\nb\n\n\ne");
}

}  // namespace
