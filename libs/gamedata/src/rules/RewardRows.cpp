/*
 * Selects table rows and lines for reward displays and does the lottery's step arithmetic, keeping
 * no state between calls.
 */
#include "libs/gamedata/src/rules/RewardRows.h"

#include "libs/gamedata/src/CTableCache.h"
#include "libs/gamedata/src/records/Struct_Ninjiasoulconfig.h"
#include "libs/gamedata/src/records/Struct_Recruitinfo.h"

namespace {

constexpr int kFirstRecruitLineText = 66;

}  // namespace

std::vector<int> WheelPrizeIds(const CTableCache<Struct_Ninjiasoulconfig>& prizes)
{
    std::vector<int> ids;
    const int rows = prizes.GetNumRows();
    Struct_Ninjiasoulconfig row;
    // The walk ends at the row count even when ids have gaps, so a row with a higher id is not
    // reached.
    for (int id = 1; id <= rows && ids.size() < kWheelSlots; ++id) {
        // A missing id is no prize, whatever the row before it was.
        if (prizes.GetEntry(id, &row) && row.m_show != 0) {
            ids.push_back(id);
        }
    }
    return ids;
}

std::vector<RecruitLine> RecruitLines(const Struct_Recruitinfo& recruit)
{
    const std::string* const lines[] = {&recruit.m_line1, &recruit.m_line2, &recruit.m_line3, &recruit.m_line4,
                                        &recruit.m_line5};
    std::vector<RecruitLine> shown;
    for (int n = 0; n < 5; ++n) {
        if (!lines[n]->empty()) {
            shown.push_back(RecruitLine{kFirstRecruitLineText + n, *lines[n]});
        }
    }
    return shown;
}

int LotteryStep(int playerStep, int rows)
{
    return playerStep == -1 ? rows + 1 : playerStep;
}

int LotteryTriesLeft(int playerStep, int rows)
{
    // With 10 rows, step 1 leaves 10 tries, step 10 leaves 1, and -1 counts as step 11 and leaves
    // 0.
    return rows + 1 - LotteryStep(playerStep, rows);
}
