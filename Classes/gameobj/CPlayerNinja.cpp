/*
 * Models a card whose level is a column of its own Struct_Ninjainfo row, from which stats, costs
 * and growth start. InitFromID loads that row and, where one is keyed, the m_factors row; hasBonus
 * then decides whether those factors multiply experience, silver and stats. AddExp turns
 * experience into levels and keeps the rest in m_exp, while the overloads taking an amount walk
 * the levels on local copies. AddExp and the strength and reincarnation setters request a team
 * reload when a card in use changes; SetLevel and SetExp do not.
 */
#include "Classes/gameobj/CPlayerNinja.h"

#include "Classes/gameobj/CGameObjElement.h"
#include "Classes/gameobj/CardGrowth.h"
#include "Classes/gameobj/CardNetData.h"
#include "libs/gamedata/src/TruncateToInt.h"
#include "libs/gamedata/src/records/Struct_Ninjamatch.h"
#include "libs/gamedata/src/records/Struct_Ninjaupgrade.h"
#include "libs/gamedata/src/rules/BookRows.h"
#include "libs/gamedata/src/rules/ReincarnationRows.h"
#include "libs/io/src/ByteBuffer.h"

#include <climits>
#include <cstdio>

namespace {

using cardgrowth::Row;

// Each factor counts as 1 + the column, widened before the 1 is added.
double factor(float column)
{
    // A column of 0.25 gives 1.25, and a column of zero leaves the value unchanged.
    return 1.0 + static_cast<double>(column);
}

}  // namespace

bool CPlayerNinja::hasBonus()
{
    return NewlifePropApplies(GetQuality(), m_reincarnationLevel);
}

double CPlayerNinja::expFactor()
{
    return hasBonus() ? factor(m_factors.m_expadd) : 1.0;
}

double CPlayerNinja::need(int level)
{
    // What leaving this level costs, kept as a double so that rounding waits until it is
    // subtracted: a row of 200 with an expadd of 0.5 costs 300.
    return expFactor() * Row<Struct_Ninjaupgrade>(level).m_needexp;
}

int CPlayerNinja::ExpCost()
{
    Struct_Ninjaupgrade row;
    if (!cardtables::ReadRow(GetLevel(), &row))
        return 0;
    if (hasBonus())
        return TruncateToInt(factor(m_factors.m_eatexpadd) * row.m_eatexp);
    return cardtables::ClampToInt(row.m_eatexp);
}

int CPlayerNinja::GetQuality()
{
    return cardtables::ClampToInt(m_row.m_quality);
}

std::string CPlayerNinja::GetName()
{
    return m_row.m_name;
}

std::string CPlayerNinja::GetDesc()
{
    return m_row.m_desc;
}

gx::GXSpriteFrame* CPlayerNinja::GetCardIcon(int big)
{
    return CGameObjElement::GetNinjaIcon(big, m_row.m_icon);
}

gx::GXSpriteFrame* CPlayerNinja::GetCardFrame(int size)
{
    return CGameObjElement::GetNinjaFrame(size, GetQuality());
}

float CPlayerNinja::GetNextLevelRatio()
{
    const int level = GetLevel();
    if (level == GetMaxLevel())
        return 1.0f;
    Struct_Ninjaupgrade row;
    // A level without an upgrade row has no cost to compare with and counts as full.
    if (!cardtables::ReadRow(level, &row))
        return 1.0f;
    return cardgrowth::Ratio(m_exp, expFactor() * row.m_needexp);
}

int CPlayerNinja::GetNextLevelExp()
{
    Struct_Ninjaupgrade row;
    if (!cardtables::ReadRow(GetLevel(), &row))
        return -1;
    return TruncateToInt(expFactor() * row.m_needexp);
}

void CPlayerNinja::AddExp(int exp)
{
    m_exp = cardtables::SaturatedAdd(m_exp, exp);
    const int rows = cardtables::RowCount<Struct_Ninjaupgrade>();
    const int start = GetLevel();
    // Past the last walkable level the experience is still kept, but buys nothing.
    if (start >= rows)
        return;
    // The product is zero for any finite factor, so the second argument says whether the
    // experience is not negative.
    const int first = cardgrowth::FirstWalkedLevel(start, m_exp >= expFactor() * 0.0);
    bool gained = first != start;
    if (gained)
        SetLevel(first);
    // With 250 experience at level 1 and costs of 100, 120 and 200, the walk pays 100 and 120 and
    // ends at level 3 with 30 left. It stops before the row count, so that count is the highest
    // level it can reach.
    for (int n = first; n < rows; ++n) {
        const double cost = need(n);
        if (m_exp >= cost) {
            SetLevel(n + 1);
            m_exp = TruncateToInt(m_exp - cost);
            gained = true;
        }
    }
    if (gained && IsInUse())
        RequestTeamReload();
}

int CPlayerNinja::GetCurrExp()
{
    return m_exp;
}

int CPlayerNinja::GetLevel()
{
    return static_cast<int32_t>(m_row.m_level);
}

float CPlayerNinja::GetNextLevelRatio(int exp)
{
    const int rows = cardtables::RowCount<Struct_Ninjaupgrade>();
    int remaining = cardtables::SaturatedAdd(m_exp, exp);
    const int level = cardgrowth::FirstWalkedLevel(GetLevel(), remaining >= expFactor() * 0.0);
    double cost = need(level);
    // Unlike the walk in AddExp this one ends at the first cost it cannot pay, since that cost is
    // what the rest is measured against: 150 with costs of 100 and 200 leaves 50 of 200. The
    // 64-bit counter keeps level + 1 from overflowing.
    for (int64_t n = static_cast<int64_t>(level) + 1; n < rows && remaining >= cost; ++n) {
        remaining = TruncateToInt(remaining - cost);
        cost = need(static_cast<int>(n));
    }
    // A rest of exactly zero gives a small fixed share, not an empty one.
    if (remaining == 0)
        return 0.02f;
    return cardgrowth::Ratio(remaining, cost);
}

int CPlayerNinja::GetLevel(int exp)
{
    const int rows = cardtables::RowCount<Struct_Ninjaupgrade>();
    int remaining = cardtables::SaturatedAdd(m_exp, exp);
    int result = GetLevel();
    if (result >= rows)
        return result;
    result = cardgrowth::FirstWalkedLevel(result, remaining >= expFactor() * 0.0);
    // The same walk as in AddExp on a local rest, so the prediction matches what AddExp would
    // reach; change both together.
    for (int n = result; n < rows; ++n) {
        const double cost = need(n);
        if (remaining >= cost) {
            result = n + 1;
            remaining = TruncateToInt(remaining - cost);
        }
    }
    return result;
}

int CPlayerNinja::GetNeedSilver()
{
    const uint32_t silver = Row<Struct_Ninjaupgrade>(GetLevel()).m_needsilver;
    if (hasBonus())
        return TruncateToInt(factor(m_factors.m_silveradd) * silver);
    return cardtables::ClampToInt(silver);
}

bool CPlayerNinja::IsMaxLevel(int exp)
{
    return GetLevel(exp) == GetMaxLevel();
}

int CPlayerNinja::GetStrengthLevel()
{
    return m_strengthLevel;
}

void CPlayerNinja::SetStrengthLevel(int level)
{
    // Compared before the new value is stored, or no change would ever be seen. Setting the same
    // level again requests nothing.
    if (level != m_strengthLevel && IsInUse())
        RequestTeamReload();
    m_strengthLevel = level;
}

int CPlayerNinja::GetReincarnationLevel()
{
    return m_reincarnationLevel;
}

void CPlayerNinja::SetReincarnationLevel(int level)
{
    if (level != m_reincarnationLevel && IsInUse())
        RequestTeamReload();
    m_reincarnationLevel = level;
}

int CPlayerNinja::GetObjType()
{
    return e_obj_ninja;
}

std::string CPlayerNinja::GetFrameIcon(int size)
{
    return GetFrameIcon(size, GetQuality());
}

std::string CPlayerNinja::GetFrameIcon(int size, int quality)
{
    // Size 0 with quality 3 gives "small_icon_frame_03". Any size other than 0 and 1 takes the big
    // frame.
    char name[64];
    if (size == 0)
        std::snprintf(name, sizeof name, "small_icon_frame_0%d", quality);
    else if (size == 1)
        std::snprintf(name, sizeof name, "middle_frame_0%d", quality);
    else
        std::snprintf(name, sizeof name, "frame_big_0%d", quality);
    return name;
}

void CPlayerNinja::InitFromNetData(const CardNetData& data)
{
    // Stored directly: a new card asks the team for nothing.
    m_strengthLevel = data.m_strengthLevel;
    m_reincarnationLevel = data.m_reincarnationLevel;
    // Needs the reincarnation level stored above, which helps to pick the factors' row.
    InitFromID(data.m_dataid);
    // After InitFromID, whose row brings a level of its own; zero keeps that one.
    if (data.m_level != 0)
        SetLevel(data.m_level);
    m_camp = data.m_camp;
    SetGUID(data.m_guid);
    SetInUse(data.m_isused);
    // Comes after the level is set, as the walk starts from it.
    AddExp(data.m_exp);
}

int CPlayerNinja::stat(uint32_t base, uint32_t gain, uint32_t fixed, float baseFactor, float gainFactor)
{
    // Mode 0 takes the fixed column whatever the level or bonus.
    if (m_row.m_statmode == 0)
        return cardtables::ClampToInt(fixed);
    const double levelsGained = GetLevel() - 1.0;
    // Base 100 and gain 10 at level 5 give 100 + 10 * 4 = 140. With a bonus of 0.5 on the base and
    // 0.25 on the gain they give 150 + 50 = 200.
    if (hasBonus())
        return TruncateToInt(factor(baseFactor) * base + factor(gainFactor) * gain * levelsGained);
    return TruncateToInt(static_cast<double>(base) + static_cast<double>(gain) * levelsGained);
}

int CPlayerNinja::GetAttackMin()
{
    return stat(m_row.m_attackmin, m_row.m_attackmingrow, m_row.m_fixattackmin, m_factors.m_baseadd,
                m_factors.m_growadd);
}

int CPlayerNinja::GetAttackMax()
{
    return stat(m_row.m_attackmax, m_row.m_attackmaxgrow, m_row.m_fixattackmax, m_factors.m_baseadd,
                m_factors.m_growadd);
}

int CPlayerNinja::GetDefenseMin()
{
    return stat(m_row.m_defencemin, m_row.m_defencemingrow, m_row.m_fixdefencemin, m_factors.m_baseadd,
                m_factors.m_growadd);
}

int CPlayerNinja::GetDefenseMax()
{
    return stat(m_row.m_defencemax, m_row.m_defencemaxgrow, m_row.m_fixdefencemax, m_factors.m_baseadd,
                m_factors.m_growadd);
}

int CPlayerNinja::GetChakraMin()
{
    return stat(m_row.m_chakramin, m_row.m_chakramingrow, m_row.m_fixchakramin, m_factors.m_baseadd,
                m_factors.m_growadd);
}

int CPlayerNinja::GetChakraMax()
{
    return stat(m_row.m_chakramax, m_row.m_chakramaxgrow, m_row.m_fixchakramax, m_factors.m_baseadd,
                m_factors.m_growadd);
}

int CPlayerNinja::GetDataID()
{
    return static_cast<int32_t>(m_row.m_id);
}

int CPlayerNinja::GetBookID()
{
    return static_cast<int32_t>(m_row.m_bookid);
}

void CPlayerNinja::OutPutBuffer(ByteBuffer& buffer)
{
    // Five 32-bit fields make up the 20 bytes that the save file expects of a ninja. The strength
    // and reincarnation levels are not among them, and InitFromBuffer does not touch those either.
    buffer.write<uint32_t>(m_inUse);
    buffer.write<int32_t>(m_exp);
    buffer.write<int32_t>(GetGUID());
    buffer.write<int32_t>(GetDataID());
    buffer.write<int32_t>(GetLevel());
}

void CPlayerNinja::InitFromBuffer(ByteBuffer& buffer)
{
    m_inUse = buffer.read<uint32_t>();
    m_exp = buffer.read<int32_t>();
    SetGUID(buffer.read<int32_t>());
    const int32_t dataId = buffer.read<int32_t>();
    // Without the definition row the level field is left unread.
    if (cardtables::ReadRow(dataId, &m_row))
        SetLevel(buffer.read<int32_t>());
}

void CPlayerNinja::SetExp(int exp)
{
    // Stored as given, without a walk through the levels.
    m_exp = exp;
}

void CPlayerNinja::SetLevel(int level)
{
    // As the level is part of the row, InitWithData replaces it too.
    m_row.m_level = static_cast<uint32_t>(level);
}

void CPlayerNinja::InitFromID(int id)
{
    cardtables::ReadRow(id, &m_row);
    // The factors' row of the quality and level, computed wide: the level comes from replies.
    if (!NewlifePropKeyed(GetQuality(), m_reincarnationLevel))
        return;
    // Ids run through five qualities per reincarnation level: quality 3 at level 2 gives 3 + 5 * 1
    // = 8.
    const int64_t factorsId = static_cast<int64_t>(GetQuality()) + 5 * (static_cast<int64_t>(m_reincarnationLevel) - 1);
    if (factorsId <= INT_MAX)
        cardtables::ReadRow(static_cast<int>(factorsId), &m_factors);
}

void CPlayerNinja::InitWithData(const Struct_Ninjainfo& row)
{
    m_row = row;
}

void CPlayerNinja::GetAllCombin(std::vector<Struct_Ninjamatch>& out)
{
    // Without the table, out stays as it was passed in.
    if (const CTableCache<Struct_Ninjamatch>* combinations = cardtables::Table<Struct_Ninjamatch>())
        CollectNinjaCombinations(*combinations, static_cast<uint32_t>(GetDataID()), out);
}
