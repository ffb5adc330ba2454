/*
 * Finds adventure rows by chapter, round and step, and reads the rewards and boss defence of a
 * hard level from them. CRoundRowIndex must be built from the round table before its lookups mean
 * anything; it then turns a position into a row id by adding up the rows of earlier chapters. The
 * reward functions share one bounds-checked picker over tables of member pointers, which turn
 * numbered columns into something a hard level can index.
 */
#include "libs/gamedata/src/rules/AdventureRows.h"

#include "libs/gamedata/src/CTableCache.h"
#include "libs/gamedata/src/TruncateToInt.h"
#include "libs/gamedata/src/records/Struct_Ninjainfo.h"
#include "libs/gamedata/src/records/Struct_Roundinfo.h"
#include "libs/gamedata/src/records/Struct_Storyinfo.h"

#include <cmath>

namespace {

// N is deduced from the table, so the bounds check follows the table's own length.
template <typename Record, typename Member, size_t N>
Member pick(const Record& row, Member Record::* const (&columns)[N], int hardLevel)
{
    if (hardLevel < 1 || hardLevel > static_cast<int>(N)) {
        return Member{};
    }
    // Levels count from 1 and the array from 0: level 3 reads columns[2].
    return row.*columns[hardLevel - 1];
}

using R = Struct_Roundinfo;
using S = Struct_Storyinfo;
using N = Struct_Ninjainfo;

// Position in each of these tables is the hard level minus 1, so the order of the entries matters.
uint32_t R::* const kStepExp[kHardLevels] = {
    &R::m_exp1, &R::m_exp2, &R::m_exp3, &R::m_exp4, &R::m_exp5, &R::m_exp6, &R::m_exp7, &R::m_exp8,
    &R::m_exp9, &R::m_exp10, &R::m_exp11, &R::m_exp12, &R::m_exp13, &R::m_exp14, &R::m_exp15};
uint32_t R::* const kStepSilver[kHardLevels] = {
    &R::m_silver1, &R::m_silver2, &R::m_silver3, &R::m_silver4, &R::m_silver5, &R::m_silver6,
    &R::m_silver7, &R::m_silver8, &R::m_silver9, &R::m_silver10, &R::m_silver11, &R::m_silver12,
    &R::m_silver13, &R::m_silver14, &R::m_silver15};
uint32_t R::* const kEnemies[kHardLevels] = {
    &R::m_enemy1, &R::m_enemy2, &R::m_enemy3, &R::m_enemy4, &R::m_enemy5, &R::m_enemy6, &R::m_enemy7,
    &R::m_enemy8, &R::m_enemy9, &R::m_enemy10, &R::m_enemy11, &R::m_enemy12, &R::m_enemy13, &R::m_enemy14,
    &R::m_enemy15};
uint32_t S::* const kChapterExp[kHardLevels] = {
    &S::m_exp1, &S::m_exp2, &S::m_exp3, &S::m_exp4, &S::m_exp5, &S::m_exp6, &S::m_exp7, &S::m_exp8,
    &S::m_exp9, &S::m_exp10, &S::m_exp11, &S::m_exp12, &S::m_exp13, &S::m_exp14, &S::m_exp15};
uint32_t S::* const kChapterSilver[kHardLevels] = {
    &S::m_silver1, &S::m_silver2, &S::m_silver3, &S::m_silver4, &S::m_silver5, &S::m_silver6,
    &S::m_silver7, &S::m_silver8, &S::m_silver9, &S::m_silver10, &S::m_silver11, &S::m_silver12,
    &S::m_silver13, &S::m_silver14, &S::m_silver15};
uint32_t S::* const kChapterDrop[kHardLevels] = {
    &S::m_drop1, &S::m_drop2, &S::m_drop3, &S::m_drop4, &S::m_drop5, &S::m_drop6, &S::m_drop7, &S::m_drop8,
    &S::m_drop9, &S::m_drop10, &S::m_drop11, &S::m_drop12, &S::m_drop13, &S::m_drop14, &S::m_drop15};
// Hard level 1 uses the defence unscaled; levels 2 to 15 have a factor each.
float N::* const kBossFactor[kHardLevels - 1] = {
    &N::m_bossdefence2, &N::m_bossdefence3, &N::m_bossdefence4, &N::m_bossdefence5, &N::m_bossdefence6,
    &N::m_bossdefence7, &N::m_bossdefence8, &N::m_bossdefence9, &N::m_bossdefence10, &N::m_bossdefence11,
    &N::m_bossdefence12, &N::m_bossdefence13, &N::m_bossdefence14, &N::m_bossdefence15};

}  // namespace

void CRoundRowIndex::Build(const CTableCache<Struct_Roundinfo>& rounds, int chapters)
{
    // One extra slot because chapters are used as indexes directly and slot 0 exists too; without
    // chapters only slot 0 remains.
    const size_t size = chapters > 0 ? static_cast<size_t>(chapters) + 1 : 1;
    m_counts.assign(size, 0);
    m_offsets.assign(size, 0);
    const int rows = rounds.GetNumRows();
    Struct_Roundinfo row;
    for (int id = 1; id <= rows; ++id) {
        // The chapter check keeps a row with a chapter beyond the table from writing past
        // m_counts.
        if (rounds.GetEntry(id, &row) && row.m_chapter < size) {
            ++m_counts[row.m_chapter];
        }
    }
    // Running sum of the counts: 0, 12 and 18 rows for chapters 0 to 2 give offsets 0, 0 and 12.
    for (size_t chapter = 1; chapter < size; ++chapter) {
        m_offsets[chapter] = m_offsets[chapter - 1] + m_counts[chapter - 1];
    }
}

int CRoundRowIndex::Offset(int chapter) const
{
    return chapter >= 0 && static_cast<size_t>(chapter) < m_offsets.size() ? m_offsets[chapter] : 0;
}

int CRoundRowIndex::RowCount(int chapter) const
{
    return chapter >= 0 && static_cast<size_t>(chapter) < m_counts.size() ? m_counts[chapter] : 0;
}

int CRoundRowIndex::RowId(int chapter, int round, int step) const
{
    if (round >= kCompletedProgress || step >= kCompletedProgress) {
        return Offset(chapter) + 1;
    }
    // Rounds and steps count from 1. With offset 12, round 2 and step 3 give row 12 + 6 + 3 = 21.
    return Offset(chapter) + kStepsPerRound * (round - 1) + step;
}

bool RowEndsChapter(const CTableCache<Struct_Roundinfo>& rounds, int rowId)
{
    Struct_Roundinfo played;
    Struct_Roundinfo next;
    rounds.GetEntry(rowId, &played);
    // A failed lookup decides the result first, so next is compared only when it was filled.
    return !rounds.GetEntry(rowId + 1, &next) || next.m_chapter != played.m_chapter;
}

bool IsBossStep(const Struct_Roundinfo& row)
{
    return row.m_enemy1 != 0;
}

uint32_t StepExp(const Struct_Roundinfo& row, int hardLevel)
{
    return pick(row, kStepExp, hardLevel);
}

uint32_t StepSilver(const Struct_Roundinfo& row, int hardLevel)
{
    return pick(row, kStepSilver, hardLevel);
}

uint32_t ChapterExp(const Struct_Storyinfo& row, int hardLevel)
{
    return pick(row, kChapterExp, hardLevel);
}

uint32_t ChapterSilver(const Struct_Storyinfo& row, int hardLevel)
{
    return pick(row, kChapterSilver, hardLevel);
}

uint32_t ChapterDrop(const Struct_Storyinfo& row, int hardLevel)
{
    return pick(row, kChapterDrop, hardLevel);
}

int BossDefence(const CTableCache<Struct_Ninjainfo>& ninjas, const Struct_Roundinfo& row, int hardLevel)
{
    double sum = 0.0;
    // Goes through all fifteen enemy columns whatever the hard level; the level affects only the
    // factor.
    for (uint32_t Struct_Roundinfo::* enemy : kEnemies) {
        Struct_Ninjainfo ninja;
        if (row.*enemy == 0 || !ninjas.GetEntry(static_cast<int>(row.*enemy), &ninja)) {
            continue;
        }
        const float defence = static_cast<float>(ninja.m_fixdefencemin);
        // The factors start at level 2, hence the index minus 2: level 15 reads entry 13. Levels
        // outside 2 to 15 use the plain defence. Both operands are float, so each product is
        // rounded to single precision before it joins the sum.
        sum += hardLevel >= 2 && hardLevel <= kHardLevels ? defence * (ninja.*kBossFactor[hardLevel - 2]) : defence;
    }
    // Adding 0.5 before the floor rounds halves up: 250.5 becomes 251.
    return TruncateToInt(std::floor(sum + 0.5));
}
