#include "Classes/gameobj/CPlayingRoundMgr.h"

#include "libs/gamedata/src/DatabaseMgr.h"
#include "libs/gamedata/src/rules/AdventureRows.h"

#include <climits>
#include <cstdint>

namespace {

// The row with that id, when the table holds one.
bool findRow(int64_t id, Struct_Roundinfo& row)
{
    const DatabaseMgr* tables = DatabaseMgr::s_instance;
    return tables != nullptr && id >= 1 && id <= INT_MAX &&
           tables->GetTable<Struct_Roundinfo>()->GetEntry(static_cast<int>(id), &row) != 0;
}

}  // namespace

bool CPlayingRoundMgr::IsStoryEnd() const
{
    Struct_Roundinfo next;
    return !findRow(static_cast<int64_t>(m_round.m_id) + 1, next) || next.m_chapter != m_round.m_chapter;
}

void CPlayingRoundMgr::GetCurrentRoundName(std::string& name, std::string& text) const
{
    // The ids are unsigned: an empty row (id 0) points before the first row.
    const uint32_t step = (m_round.m_id - 1u) % kStepsPerRound;
    if (step == 0) {
        name = m_round.m_roundname;
        text = m_round.m_rounddesc;
        return;
    }
    Struct_Roundinfo first;
    if (findRow(static_cast<int64_t>(m_round.m_id) - step, first)) {
        name = first.m_roundname;
        text = first.m_rounddesc;
    }
}
