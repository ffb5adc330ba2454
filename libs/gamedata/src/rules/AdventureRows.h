#ifndef LIBS_GAMEDATA_SRC_RULES_ADVENTUREROWS_H
#define LIBS_GAMEDATA_SRC_RULES_ADVENTUREROWS_H

#include <cstdint>
#include <vector>

template <typename T> class CTableCache;
struct Struct_Ninjainfo;
struct Struct_Roundinfo;
struct Struct_Storyinfo;

// Six consecutive Struct_Roundinfo rows form one round.
constexpr int kStepsPerRound = 6;
// A round or step number from this on marks a completed chapter.
constexpr int kCompletedProgress = 1000;
// Hard levels 1 to 15 have a column each in the reward ranges.
constexpr int kHardLevels = 15;

// Where each chapter's rows lie in Struct_Roundinfo. The rows are ordered by
// chapter, round and step and numbered from 1 without gaps.
class CRoundRowIndex {
public:
    // Counts the rows of ids 1 to the row count under their chapter (column
    // 3), skipping missing ids, for the chapters 1 to `chapters` (the row
    // count of Struct_Storyinfo).
    void Build(const CTableCache<Struct_Roundinfo>& rounds, int chapters);

    // Rows before chapter c; 0 outside 0 to the chapter count.
    int Offset(int chapter) const;
    int RowCount(int chapter) const;
    int RoundCount(int chapter) const { return RowCount(chapter) / kStepsPerRound; }
    // The row of step s of round r of chapter c; a round or step of 1000 or
    // more (a completed chapter) addresses the chapter's first row.
    int RowId(int chapter, int round, int step) const;

private:
    std::vector<int> m_counts;   // rows per chapter 0 to the chapter count
    std::vector<int> m_offsets;  // offset of chapters 0 to the chapter count
};

// The first row of the round that row `rowId` (from 1) belongs to: it holds
// the round's name and description.
constexpr int RoundFirstRowId(int rowId)
{
    return rowId - (rowId - 1) % kStepsPerRound;
}

// Whether playing row `rowId` ends its chapter: the next row is missing or
// belongs to another chapter.
bool RowEndsChapter(const CTableCache<Struct_Roundinfo>& rounds, int rowId);

// A step with a first enemy is a boss step.
bool IsBossStep(const Struct_Roundinfo& row);

// Rewards by hard level t (1 to 15; 0 for any other t).
uint32_t StepExp(const Struct_Roundinfo& row, int hardLevel);
uint32_t StepSilver(const Struct_Roundinfo& row, int hardLevel);
uint32_t ChapterExp(const Struct_Storyinfo& row, int hardLevel);
uint32_t ChapterSilver(const Struct_Storyinfo& row, int hardLevel);
uint32_t ChapterDrop(const Struct_Storyinfo& row, int hardLevel);

// The total defence of a boss step's fifteen enemies at hard level t: their
// fixed defence minimum, from hard level 2 on times their factor of that
// level (single-precision products summed in double), rounded to the
// nearest integer. Enemy ids without a row add nothing.
int BossDefence(const CTableCache<Struct_Ninjainfo>& ninjas, const Struct_Roundinfo& row, int hardLevel);

#endif
