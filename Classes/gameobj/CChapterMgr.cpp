/*
 * Turns a chapter, round and sub-round into a row id of one flat table. InitRoundInfo counts the
 * rows of each chapter and sums them into offsets, which the getters then read. Until it has run
 * with tables present, each offset and count reads as 0.
 */
#include "Classes/gameobj/CChapterMgr.h"

#include "libs/gamedata/src/DatabaseMgr.h"
#include "libs/gamedata/src/records/Struct_Storyinfo.h"
#include "libs/gamedata/src/rules/AdventureRows.h"

#include <climits>
#include <cstdint>

namespace {

int valueOr0(const std::map<int, int>& map, int chapter)
{
    const auto it = map.find(chapter);
    return it != map.end() ? it->second : 0;
}

}  // namespace

void CChapterMgr::InitRoundInfo()
{
    m_offsets.clear();
    m_counts.clear();
    const DatabaseMgr* tables = DatabaseMgr::s_instance;
    if (tables == nullptr) {
        return;
    }
    const CTableCache<Struct_Roundinfo>* rounds = tables->GetTable<Struct_Roundinfo>();
    const int rows = rounds->GetNumRows();
    Struct_Roundinfo row;
    for (int id = 1; id <= rows; ++id) {
        if (rounds->GetEntry(id, &row)) {
            ++m_counts[static_cast<int>(row.m_chapter)];
        }
    }
    const int chapters = tables->GetTable<Struct_Storyinfo>()->GetNumRows();
    int offset = 0;
    m_offsets[0] = 0;
    for (int chapter = 1; chapter <= chapters; ++chapter) {
        // If chapters 1 and 2 have 60 and 48 rows and chapter 0 none, the offsets of chapters 1 to
        // 3 are 0, 60 and 108.
        offset += valueOr0(m_counts, chapter - 1);
        m_offsets[chapter] = offset;
    }
}

Struct_Roundinfo CChapterMgr::GetRoundInfo(int chapter, int round, int subround) const
{
    const int64_t offset = valueOr0(m_offsets, chapter);
    int64_t id = offset + 1;
    if (round < kCompletedProgress && subround < kCompletedProgress) {
        // Subtracting one round makes up for rounds counting from 1: offset 60, round 2, sub-round
        // 3 gives 60 + 12 + 3 - 6 = 69.
        id = offset + static_cast<int64_t>(kStepsPerRound) * round + subround - kStepsPerRound;
    }
    Struct_Roundinfo row;
    const DatabaseMgr* tables = DatabaseMgr::s_instance;
    // The id is 64-bit, so it is range-checked before the cast to int.
    if (tables != nullptr && id >= 1 && id <= INT_MAX) {
        tables->GetTable<Struct_Roundinfo>()->GetEntry(static_cast<int>(id), &row);
    }
    return row;
}

int CChapterMgr::GetChapterCount(int chapter) const
{
    return valueOr0(m_counts, chapter) / kStepsPerRound;
}
