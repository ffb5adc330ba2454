// The energy and PK recovery timers of the player model.
#include "Classes/gameobj/CPlayerDataMgr.h"

#include "Classes/gameobj/CardTables.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

void CPlayerDataMgr::tick(RecoveryTimer& timer, int& value, int maximum)
{
    // Without an interval or a maximum nothing recovers.
    if (timer.interval <= 0 || maximum < 0) {
        return;
    }
    // The count runs on while the value is full, so after spending, the next point can come sooner
    // than a whole interval.
    timer.passed = cardtables::SaturatedAdd(timer.passed, 1);
    if (timer.passed < timer.interval) {
        return;
    }
    // A value above the maximum drops to it here.
    value = std::min(cardtables::SaturatedAdd(value, 1), maximum);
    // The count restarts at 0 and any surplus is dropped: 700 seconds passed with an interval of
    // 300 still give one point, not two.
    timer.passed = 0;
}

int CPlayerDataMgr::totalRestTime(const RecoveryTimer& timer, int value, int maximum)
{
    if (timer.interval <= 0 || maximum < 0 || value >= maximum) {
        return 0;
    }
    // The point under way is counted apart from the whole intervals after it. With a maximum of
    // 50, a value of 47, an interval of 300 and 100 seconds passed: 2 * 300 + 200 = 800 seconds.
    const int64_t missing = static_cast<int64_t>(maximum) - value - 1;
    const int64_t seconds = missing * timer.interval + (static_cast<int64_t>(timer.interval) - timer.passed);
    return cardtables::ClampToInt(std::max<int64_t>(seconds, 0));
}

std::string CPlayerDataMgr::restTimeText(const RecoveryTimer& timer, int value, int maximum)
{
    int64_t seconds = 0;
    if (timer.interval > 0 && maximum >= 0 && value < maximum) {
        // Only the point under way counts here: 300 - 100 gives "00:03:20". A passed time beyond
        // the interval shows as zero.
        seconds = std::max<int64_t>(static_cast<int64_t>(timer.interval) - timer.passed, 0);
    }
    return GetTimeText(cardtables::ClampToInt(seconds));
}

void CPlayerDataMgr::UpdateEnergyPassTime()
{
    tick(m_energyTimer, m_profile.m_bodyvalue, GetMaxBodyValue());
}

void CPlayerDataMgr::UpdatePkPassTime()
{
    tick(m_pkTimer, m_profile.m_fightcount, GetMaxAttackCount());
}

int CPlayerDataMgr::GetTotalEnergyRestTime() const
{
    return totalRestTime(m_energyTimer, m_profile.m_bodyvalue, GetMaxBodyValue());
}

int CPlayerDataMgr::GetTotalPkRestTime() const
{
    return totalRestTime(m_pkTimer, m_profile.m_fightcount, GetMaxAttackCount());
}

std::string CPlayerDataMgr::GetEnergyRestTimeText() const
{
    return restTimeText(m_energyTimer, m_profile.m_bodyvalue, GetMaxBodyValue());
}

std::string CPlayerDataMgr::GetPkRestTimeText() const
{
    return restTimeText(m_pkTimer, m_profile.m_fightcount, GetMaxAttackCount());
}

std::string CPlayerDataMgr::GetTimeText(int seconds)
{
    char text[32];
    // Hours are not split into days and may take more than two digits; even the largest int fits
    // the buffer. 3725 seconds give "01:02:05".
    std::snprintf(text, sizeof(text), "%02d:%02d:%02d", seconds / 3600, (seconds % 3600) / 60, seconds % 60);
    return text;
}
