/*
 * Checks the rules that search or add up whole tables, against small tables filled in memory.
 * Helper functions build one record with just the columns a rule reads, FilledTable holds such
 * records, and the rule under test gets the table by reference. Row ids, gaps and row counts are
 * chosen with care, because several rules read ids from 1 up to the row count instead of walking
 * the stored records. A change to how FilledTable counts its rows therefore changes what those
 * rules see.
 */
#include "libs/gamedata/src/CTableCache.h"
#include "libs/gamedata/src/records/Struct_Countrywarhonor.h"
#include "libs/gamedata/src/records/Struct_Functionconfig.h"
#include "libs/gamedata/src/records/Struct_Ninjabookrank.h"
#include "libs/gamedata/src/records/Struct_Ninjainfo.h"
#include "libs/gamedata/src/records/Struct_Ninjamatch.h"
#include "libs/gamedata/src/records/Struct_Roundinfo.h"
#include "libs/gamedata/src/records/Struct_Storyinfo.h"
#include "libs/gamedata/src/records/Struct_Warconfig.h"
#include "libs/gamedata/src/rules/AdventureRows.h"
#include "libs/gamedata/src/rules/BookRows.h"
#include "libs/gamedata/src/rules/CountryWarRows.h"
#include "libs/gamedata/src/rules/FeatureGate.h"
#include "libs/gamedata/src/rules/RewardRows.h"
#include "libs/gamedata/src/records/Struct_Ninjiasoulconfig.h"
#include "libs/gamedata/src/records/Struct_Recruitinfo.h"

#include <gtest/gtest.h>

#include <climits>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

// A table filled in memory that reports its records as its rows.
template <typename T>
class FilledTable : public CTableCache<T> {
public:
    // this-> is required here and in GetNumRows: the base class depends on T, so its members are
    // not found by a plain name.
    FilledTable(std::initializer_list<T> rows)
    {
        for (const T& row : rows) {
            this->AddEntry(&row);
        }
    }
    // The count is the number of stored records, not the highest id. With ids 1, 3 and 4 it is 3,
    // so a rule that reads ids 1 to the count never reaches 4.
    int GetNumRows() const override { return static_cast<int>(this->m_records.size()); }
};

Struct_Roundinfo step(uint32_t id, uint32_t chapter)
{
    Struct_Roundinfo row;
    row.m_id = id;
    row.m_chapter = chapter;
    return row;
}

// Chapters 1 and 2 with 12 and 18 steps.
class TwoChapters : public FilledTable<Struct_Roundinfo> {
public:
    // Starts from an empty table and adds the rows in a loop: ids 1 to 12 belong to chapter 1 and
    // ids 13 to 30 to chapter 2.
    TwoChapters()
        : FilledTable<Struct_Roundinfo>({})
    {
        for (uint32_t id = 1; id <= 30; ++id) {
            Struct_Roundinfo row = step(id, id <= 12 ? 1 : 2);
            AddEntry(&row);
        }
    }
};

TEST(AdventureRows, ChapterOffsetsRowsAndRounds)
{
    // A chapter's offset is the number of rows in the chapters before it. Chapters outside 1 to 2
    // have no rows and offset 0, so asking for one is harmless.
    const TwoChapters rounds;
    CRoundRowIndex index;
    index.Build(rounds, 2);
    EXPECT_EQ(index.Offset(0), 0);
    EXPECT_EQ(index.Offset(1), 0);
    EXPECT_EQ(index.Offset(2), 12);
    EXPECT_EQ(index.RoundCount(1), 2);
    EXPECT_EQ(index.RoundCount(2), 3);
    EXPECT_EQ(index.RowCount(3), 0);
    EXPECT_EQ(index.Offset(3), 0);
    EXPECT_EQ(index.Offset(-1), 0);
    // The row is offset + (round - 1) * 6 + step. A round or step of 1000 counts as 1, while 999
    // is still used as given, so the result may lie far beyond the table: 12 + 5988 + 1 = 6001.
    const struct { int chapter, round, step, row; } rows[] = {
        {1, 1, 1, 1}, {1, 2, 6, 12}, {2, 1, 1, 13}, {2, 2, 4, 22}, {2, 3, 6, 30},
        {2, 1000, 1, 13}, {2, 1, 1000, 13}, {1, 1000, 1000, 1}, {2, 999, 1, 12 + 6 * 998 + 1},
    };
    for (const auto& c : rows) {
        EXPECT_EQ(index.RowId(c.chapter, c.round, c.step), c.row)
            << "chapter " << c.chapter << " round " << c.round << " step " << c.step;
    }
}

TEST(AdventureRows, MissingIdsAndForeignChaptersAreNotCounted)
{
    FilledTable<Struct_Roundinfo> rounds{step(1, 1), step(2, 1), step(4, 1), step(5, 7)};
    CRoundRowIndex index;
    index.Build(rounds, 2);
    // Ids 1 to the row count (4) are read: 3 is missing, 5 is beyond the count.
    EXPECT_EQ(index.RowCount(1), 3);
    // Offsets add up the rows actually found, so the missing id makes chapter 2 start after 3 rows
    // and not after 4.
    EXPECT_EQ(index.Offset(2), 3);
    FilledTable<Struct_Roundinfo> none{};
    // With no chapters the offset is 0, and the first step of the first round still gives row 1.
    index.Build(none, 0);
    EXPECT_EQ(index.RowId(1, 1, 1), 1);
}

TEST(AdventureRows, ThePlayedStepEndsItsChapter)
{
    const TwoChapters rounds;
    // A step ends its chapter when the next row belongs to another chapter, as 13 does after 12,
    // or when there is no next row, as after 30.
    const struct { int row; bool ends; } cases[] = {{29, false}, {30, true}, {12, true}, {11, false}, {13, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(RowEndsChapter(rounds, c.row), c.ends) << "row " << c.row;
    }
}

TEST(AdventureRows, HardLevelRewardsAreTheColumnsOfThatLevel)
{
    using tablerecord::ColumnIndex;
    // The values are written by column index and read back by hard level, so a member bound to the
    // wrong column shows up. Step experience starts at column 22, which puts hard level 3 at 22 +
    // 2 = 24; silver 15 at column 51 puts level 3 at 39.
    Struct_Roundinfo stepRow;
    stepRow.*Struct_Roundinfo::tableColumn(ColumnIndex<24>{}) = 24;
    stepRow.*Struct_Roundinfo::tableColumn(ColumnIndex<39>{}) = 39;
    Struct_Storyinfo chapterRow;
    chapterRow.*Struct_Storyinfo::tableColumn(ColumnIndex<35>{}) = 35;
    chapterRow.*Struct_Storyinfo::tableColumn(ColumnIndex<20>{}) = 20;
    chapterRow.*Struct_Storyinfo::tableColumn(ColumnIndex<50>{}) = 50;
    EXPECT_EQ(StepExp(stepRow, 3), 24u);
    EXPECT_EQ(StepSilver(stepRow, 3), 39u);
    EXPECT_EQ(ChapterExp(chapterRow, 3), 35u);
    EXPECT_EQ(ChapterSilver(chapterRow, 3), 20u);
    EXPECT_EQ(ChapterDrop(chapterRow, 3), 50u);
    EXPECT_EQ(&Struct_Roundinfo::m_exp1, Struct_Roundinfo::tableColumn(ColumnIndex<22>{}));
    EXPECT_EQ(&Struct_Roundinfo::m_silver15, Struct_Roundinfo::tableColumn(ColumnIndex<51>{}));
    EXPECT_EQ(&Struct_Storyinfo::m_silver1, Struct_Storyinfo::tableColumn(ColumnIndex<18>{}));
    EXPECT_EQ(&Struct_Storyinfo::m_drop15, Struct_Storyinfo::tableColumn(ColumnIndex<62>{}));
}

// Sets only the factors of hard levels 2 and 15, the two scaled levels that the boss test asks
// for.
Struct_Ninjainfo ninja(uint32_t id, uint32_t defence, float factor2, float factor15)
{
    Struct_Ninjainfo row;
    row.m_id = id;
    row.m_fixdefencemin = defence;
    row.m_bossdefence2 = factor2;
    row.m_bossdefence15 = factor15;
    return row;
}

TEST(AdventureRows, BossDefenceSumsTheEnemiesScaledByHardLevel)
{
    // The row with id 0 is a trap: unused enemy columns hold 0, and they must be skipped instead
    // of looked up, or its 1000 would be added.
    const FilledTable<Struct_Ninjainfo> ninjas{ninja(1, 100, 1.5f, 2.0f), ninja(2, 33, 1.5f, 3.0f),
                                               ninja(0, 1000, 1.0f, 1.0f)};
    Struct_Roundinfo boss;
    boss.m_enemy1 = 1;
    boss.m_enemy2 = 2;
    boss.m_enemy15 = 77;  // no such ninja: adds nothing
    // Levels 0 and 1 use the plain defence, 100 + 33. Level 15 takes each ninja's own factor: 100
    // * 2 + 33 * 3 = 299.
    const struct { int hardLevel, defence; } cases[] = {
        {1, 133},
        {2, 200},  // 150 + 49.5 rounds up
        {15, 299},
        {0, 133},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BossDefence(ninjas, boss, c.hardLevel), c.defence) << "hard level " << c.hardLevel;
    }
    // The scaled defence is far above the int range, so it has to be clamped before it is
    // converted.
    const FilledTable<Struct_Ninjainfo> huge{ninja(1, 4000000000u, 3e38f, 1.0f)};
    EXPECT_EQ(BossDefence(huge, boss, 2), INT_MAX);

    // An enemy named twice counts twice; halves round up.
    const FilledTable<Struct_Ninjainfo> pair{ninja(7, 100, 1.25f, 1.0f), ninja(5, 10, 1.25f, 1.0f)};
    Struct_Roundinfo twice;
    twice.m_enemy1 = 7;
    twice.m_enemy3 = 7;
    Struct_Roundinfo half;
    half.m_enemy1 = 5;
    // Two enemies of 100 * 1.25 make 250, and 10 * 1.25 = 12.5 becomes 13.
    const struct { const Struct_Roundinfo& row; int hardLevel, defence; } sums[] = {
        {twice, 1, 200}, {twice, 2, 250}, {half, 2, 13}};
    for (const auto& c : sums) {
        EXPECT_EQ(BossDefence(pair, c.row, c.hardLevel), c.defence) << "hard level " << c.hardLevel;
    }
}

Struct_Warconfig package(uint32_t id, uint32_t kind)
{
    Struct_Warconfig row;
    row.m_id = id;
    row.m_kind = kind;
    return row;
}

TEST(CountryWarRows, MeritPackagesAreTheKindTwoRowsInIdOrder)
{
    const FilledTable<Struct_Warconfig> packages{package(1, 1), package(2, 2), package(3, 1), package(4, 2),
                                                 package(5, 2), package(6, 2), package(7, 2)};
    // The cell counts rows of kind 2 from 1, so cell 2 skips row 3 and gives row 4. Cell 0 and
    // cells past the last such row give 0, which is no row id.
    const struct { int cell, row; } cases[] = {{1, 2}, {2, 4}, {3, 5}, {4, 6}, {5, 7}, {6, 0}, {0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(MeritPackageRowId(packages, c.cell), c.row) << "cell " << c.cell;
    }
    // The walk stops at the first missing id.
    const FilledTable<Struct_Warconfig> gap{package(1, 2), package(2, 2), package(4, 2)};
    // Row 4 is of the right kind but lies behind the missing id 3. This differs from the rules
    // that read on to the row count and merely skip a missing id.
    EXPECT_EQ(MeritPackageRowId(gap, 2), 2);
    EXPECT_EQ(MeritPackageRowId(gap, 3), 0);
}

Struct_Countrywarhonor honour(uint32_t id, const char* title, const char* power)
{
    Struct_Countrywarhonor row;
    row.m_id = id;
    row.m_title = title;
    // The power is a text column, so the list builder has to turn it into a number before it can
    // sort or compare.
    row.m_min_power = power;
    return row;
}

TEST(CountryWarRows, HonourTitlesByPower)
{
    // The ids are deliberately not in order of power: the list must come out sorted by value,
    // since the title lookup is checked against thresholds in rising order.
    const FilledTable<Struct_Countrywarhonor> titles{honour(1, "hundred", "100"), honour(2, "zero", "0"),
                                                    honour(3, "five hundred", "500")};
    const std::vector<HonorData> list = BuildHonorList(titles);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].value, 0);
    EXPECT_EQ(list[1].value, 100);
    EXPECT_EQ(list[2].value, 500);
    // A power equal to a threshold earns that title, and one below the lowest threshold still gets
    // the lowest title instead of none.
    const struct { int power; const char* title; } cases[] = {
        {99, "zero"}, {100, "hundred"}, {-5, "zero"}, {10000, "five hundred"}, {0, "zero"}, {499, "hundred"},
        {INT_MIN, "zero"}, {INT_MAX, "five hundred"},
    };
    for (const auto& c : cases) {
        const HonorData* title = HonorTitleFor(list, c.power);
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->title, c.title) << "power " << c.power;
    }
    // An empty list is the case with no title to give, so callers must be ready for null.
    EXPECT_EQ(HonorTitleFor({}, 5), nullptr);
}

TEST(CountryWarRows, PowerTextsReadLikeAtoi)
{
    // Leading blanks are skipped and reading stops at the first character that is no digit, so
    // "12abc" is 12 and "abc" is 0. Numbers too large for an int go to the nearest limit, a case
    // in which atoi itself is undefined.
    const struct { const char* text; int value; } cases[] = {
        {"abc", 0}, {"", 0}, {"12abc", 12}, {" 42", 42}, {"-7", -7}, {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
    };
    for (const auto& c : cases) {
        const FilledTable<Struct_Countrywarhonor> titles{honour(1, "t", c.text)};
        const std::vector<HonorData> list = BuildHonorList(titles);
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0].value, c.value) << '"' << c.text << '"';
    }
}

Struct_Functionconfig feature(uint32_t id, uint32_t level, const char* tip)
{
    Struct_Functionconfig row;
    row.m_id = id;
    row.m_needlevel = level;
    row.m_tip = tip;
    return row;
}

TEST(FeatureGate, OnlyALevelBelowTheRowsLevelIsRefused)
{
    // The second level does not fit an int: cast to int it would turn negative and the feature
    // would open to everybody.
    const FilledTable<Struct_Functionconfig> features{feature(kFeatureMarks, 15, "Marks open at 15."),
                                                     feature(kFeatureArena, 4000000000u, "Never.")};
    // A level of -1 must stay below 15, so it may not be compared as unsigned, where it would be
    // the largest value. A feature without a row is open at any level.
    const struct { int id, level; bool locked; } cases[] = {
        {kFeatureMarks, 15, false}, {kFeatureMarks, 16, false}, {kFeatureMarks, 14, true},
        {kFeatureMarks, -1, true}, {kFeatureTower, 1, false}, {3, 0, false}, {kFeatureArena, INT_MAX, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsFeatureLocked(features, c.id, c.level), c.locked) << "feature " << c.id << " level " << c.level;
    }
    // The tip is written only when the feature is locked, so a caller's text survives an open
    // feature.
    std::string tip = "unchanged";
    EXPECT_FALSE(IsFeatureLocked(features, kFeatureMarks, 15, &tip));
    EXPECT_EQ(tip, "unchanged");
    EXPECT_TRUE(IsFeatureLocked(features, kFeatureMarks, 14, &tip));
    EXPECT_EQ(tip, "Marks open at 15.");
}

Struct_Ninjabookrank bookRow(uint32_t id, uint32_t first, uint32_t second)
{
    Struct_Ninjabookrank row;
    row.m_id = id;
    row.m_ninjaid = first;
    row.m_pairid = second;
    return row;
}

TEST(BookRows, TheFirstRowNamingTheNinjaGivesItsPair)
{
    const FilledTable<Struct_Ninjabookrank> book{bookRow(1, 101, 102), bookRow(2, 102, 103)};
    // Either column of a row can name the ninja. 102 stands in both rows and the first one wins;
    // 103 is found only as the second of row 2. When nothing is found the outputs keep their
    // values, here 7 and 8.
    const struct { uint32_t ninja; bool found; uint32_t first, second; } cases[] = {
        {102, true, 101, 102}, {101, true, 101, 102}, {103, true, 102, 103}, {999, false, 7, 8},
    };
    for (const auto& c : cases) {
        uint32_t first = 7;
        uint32_t second = 8;
        EXPECT_EQ(FindNinjaPair(book, c.ninja, &first, &second), c.found) << "ninja " << c.ninja;
        EXPECT_EQ(first, c.first) << "ninja " << c.ninja;
        EXPECT_EQ(second, c.second) << "ninja " << c.ninja;
    }
}

Struct_Ninjamatch combination(uint32_t id, uint32_t owner)
{
    Struct_Ninjamatch row;
    row.m_id = id;
    row.m_ninjaid = owner;
    // The name is derived from the id, so the test can tell that the whole row was copied along
    // with its id.
    row.m_name = "bond " + std::to_string(id);
    return row;
}

TEST(BookRows, ANinjaListsItsFiveLowestCombinations)
{
    // Ninja 1 owns seven rows, entered out of order. Sorted by id, the first five are 1, 3, 7, 9
    // and 11, and 13 and 15 are dropped.
    const FilledTable<Struct_Ninjamatch> combinations{combination(15, 1), combination(3, 1), combination(4, 2),
                                                      combination(9, 1), combination(1, 1), combination(13, 1),
                                                      combination(11, 1), combination(7, 1)};
    std::vector<Struct_Ninjamatch> listed;
    CollectNinjaCombinations(combinations, 1, listed);
    std::vector<uint32_t> ids;
    for (const Struct_Ninjamatch& row : listed) {
        ids.push_back(row.m_id);
    }
    EXPECT_EQ(ids, (std::vector<uint32_t>{1, 3, 7, 9, 11}));
    EXPECT_EQ(listed[2].m_name, "bond 7");
    // Cleared before each call so that the list holds only what that call put in.
    listed.clear();
    CollectNinjaCombinations(combinations, 2, listed);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].m_id, 4u);
    listed.clear();
    CollectNinjaCombinations(combinations, 5, listed);
    EXPECT_TRUE(listed.empty());
}

Struct_Ninjiasoulconfig prize(uint32_t id, uint32_t show)
{
    Struct_Ninjiasoulconfig row;
    row.m_id = id;
    row.m_show = show;
    return row;
}

TEST(RewardRows, TheWheelShowsTheFirstEightMarkedPrizes)
{
    // Any mark other than 0 counts, as the 2 on prize 4 shows. Prize 2 is unmarked, so the eighth
    // place goes to prize 9, and 10 and 11 no longer fit.
    const FilledTable<Struct_Ninjiasoulconfig> many{prize(1, 1), prize(2, 0), prize(3, 1), prize(4, 2), prize(5, 1),
                                                    prize(6, 1), prize(7, 1), prize(8, 1), prize(9, 1), prize(10, 1),
                                                    prize(11, 1)};
    EXPECT_EQ(WheelPrizeIds(many), (std::vector<int>{1, 3, 4, 5, 6, 7, 8, 9}));
    const FilledTable<Struct_Ninjiasoulconfig> none{prize(1, 0), prize(2, 0)};
    EXPECT_TRUE(WheelPrizeIds(none).empty());
    // Ids 1 to the row count (3): 2 is missing and no prize, 4 is beyond the count.
    const FilledTable<Struct_Ninjiasoulconfig> gap{prize(1, 1), prize(3, 1), prize(4, 1)};
    EXPECT_EQ(WheelPrizeIds(gap), (std::vector<int>{1, 3}));
}

TEST(RewardRows, EmptyRecruitLinesLeaveNoGap)
{
    Struct_Recruitinfo recruit;
    recruit.m_line2 = "abc";
    recruit.m_line5 = "xyz";
    const std::vector<RecruitLine> lines = RecruitLines(recruit);
    ASSERT_EQ(lines.size(), 2u);
    // The text id follows the line's own number, 65 + 2 = 67 and 65 + 5 = 70, not its place in the
    // list, so dropping empty lines leaves the labels right.
    EXPECT_EQ(lines[0].textId, 67);
    EXPECT_EQ(lines[0].line, "abc");
    EXPECT_EQ(lines[1].textId, 70);
    EXPECT_EQ(lines[1].line, "xyz");
    EXPECT_TRUE(RecruitLines(Struct_Recruitinfo{}).empty());
}

TEST(RewardRows, LotteryStepsAndTriesLeft)
{
    // Step -1 stands for a finished lottery and becomes rows + 1. Tries left are rows - step + 1,
    // which gives 5 - 3 + 1 = 3 at step 3 and 5 - 6 + 1 = 0 when finished, even with no rows at
    // all.
    const struct { int step, rows, at, tries; } cases[] = {
        {3, 5, 3, 3}, {1, 5, 1, 5}, {5, 5, 5, 1}, {-1, 5, 6, 0}, {-1, 0, 1, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LotteryStep(c.step, c.rows), c.at) << "step " << c.step;
        EXPECT_EQ(LotteryTriesLeft(c.step, c.rows), c.tries) << "step " << c.step;
    }
}

}  // namespace
