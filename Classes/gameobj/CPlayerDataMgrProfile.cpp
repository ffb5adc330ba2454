// The profile side of the player model: currencies, levels and merit, and
// the "user" element of replies.
#include "Classes/gameobj/CPlayerDataMgr.h"

#include "Classes/gameevent/CRoundEventMgr.h"
#include "Classes/gameevent/CRoundMsg.h"
#include "Classes/gameobj/CActiveTeamMgr.h"
#include "Classes/gameobj/CardTables.h"
#include "Classes/utils/CConfigMgr.h"
#include "Classes/utils/ReplyValues.h"
#include "gx/support/GXXmlReader.h"
#include "libs/gamedata/src/records/Struct_Playemedal.h"

#include <algorithm>
#include <climits>
#include <cstdint>

using cardtables::ClampToInt;
using cardtables::ReadRow;
using cardtables::RowCount;
using cardtables::SaturatedAdd;

namespace {

// General settings holding the recovery intervals, in seconds.
constexpr int kEnergyIntervalSetting = 9;
constexpr int kPkIntervalSetting = 10;

// The manager is checked before the message is created, so without one the level-up goes
// unannounced and nothing is allocated.
void postLevelUp(int from, int to)
{
    CRoundEventMgr* events = CRoundEventMgr::s_instance;
    if (events == nullptr) {
        return;
    }
    CLevelUpMsg* message = new CLevelUpMsg();
    message->SetData(from, to);
    events->AddMsg(message);
}

// A capped value: `value` may not pass `maximum`, which -1 leaves open.
int capped(int value, int maximum)
{
    // Only the upper side is bounded, and a maximum of 0 still counts as a cap: any positive value
    // then becomes 0.
    return maximum >= 0 ? std::min(value, maximum) : value;
}

}  // namespace

bool CPlayerDataMgr::levelRow(Struct_Playerlevel& row) const
{
    return ReadRow(m_profile.m_level, &row);
}

void CPlayerDataMgr::growTeam()
{
    // The loop below ends only once the team has `slots` members, so the target is held to
    // kMaxSlots first. A team that already has more slots than the profile asks for is left as it
    // is.
    const int slots = std::min(m_profile.m_maxmembersize, CActiveTeamMgr::kMaxSlots);
    while (m_activeTeam->GetMemberCount() < slots) {
        m_activeTeam->IncTeamCard();
    }
}

void CPlayerDataMgr::AddSilver(int n)
{
    m_profile.m_silver = SaturatedAdd(m_profile.m_silver, n);
}

void CPlayerDataMgr::SetGold(int gold)
{
    if (gold >= 0) {
        m_profile.m_gold = gold;
    }
}

void CPlayerDataMgr::AddGold(int n)
{
    // The sum is made in 64 bits so that neither end can wrap before the test. A change that would
    // go below 0 is dropped whole, not cut to fit: with 100 gold, -150 leaves 100. A sum above the
    // int range is stored as the largest int.
    const int64_t gold = static_cast<int64_t>(m_profile.m_gold) + n;
    if (gold >= 0) {
        m_profile.m_gold = ClampToInt(gold);
    }
}

void CPlayerDataMgr::AddBodyValue(int n)
{
    // The sum saturates before the cap, so a huge n cannot wrap past it. The cap applies to the
    // whole result, not just to n: replies and rewards may store more than the maximum, and with
    // 80 energy at a maximum of 50, adding -10 gives 70, which is then cut to 50.
    m_profile.m_bodyvalue = capped(SaturatedAdd(m_profile.m_bodyvalue, n), GetMaxBodyValue());
}

void CPlayerDataMgr::SetBodyValue(int value)
{
    // Too high a value is refused here, whereas AddBodyValue cuts it down: at a maximum of 50,
    // setting 60 keeps the old energy, while adding up to 60 stores 50.
    const int maximum = GetMaxBodyValue();
    if (maximum < 0 || value <= maximum) {
        m_profile.m_bodyvalue = value;
    }
}

void CPlayerDataMgr::AddAttackVal(int n)
{
    // This is the count CanFight tests; it follows the same saturate-then-cap order as
    // AddBodyValue.
    m_profile.m_fightcount = capped(SaturatedAdd(m_profile.m_fightcount, n), GetMaxAttackCount());
}

void CPlayerDataMgr::SetAttackVal(int value)
{
    const int maximum = GetMaxAttackCount();
    if (maximum < 0 || value <= maximum) {
        m_profile.m_fightcount = value;
    }
}

void CPlayerDataMgr::FullRecover()
{
    // Both values are overwritten, so an amount above the maximum is lowered too. Without a row
    // both stay as they were.
    Struct_Playerlevel row;
    if (levelRow(row)) {
        m_profile.m_bodyvalue = ClampToInt(row.m_maxenergy);
        m_profile.m_fightcount = ClampToInt(row.m_maxpk);
    }
}

int CPlayerDataMgr::GetConsumableCount(ECONSUMABLETYPE type) const
{
    return type >= 0 && type < e_con_typecount ? m_consumables.m_count[type] : 0;
}

void CPlayerDataMgr::AddConsumableCount(ECONSUMABLETYPE type, int n)
{
    if (type >= 0 && type < e_con_typecount) {
        m_consumables.m_count[type] = SaturatedAdd(m_consumables.m_count[type], n);
    }
}

void CPlayerDataMgr::AddExp(int n)
{
    // Exp carries over from level to level. If level 1 needs 100, level 2 needs 150 and level 3
    // needs 200, adding 260 to an empty level 1 leaves 160 at level 2, then 10 at level 3, with
    // two messages posted. Exp equal to the need is enough to rise.
    m_profile.m_exp = SaturatedAdd(m_profile.m_exp, n);
    const int levels = RowCount<Struct_Playerlevel>();
    if (m_profile.m_level == levels) {
        return;
    }
    Struct_Playerlevel row;
    while (m_profile.m_level < levels && levelRow(row)) {
        // The need is compared as a signed number.
        const int need = static_cast<int32_t>(row.m_needexp);
        if (need > m_profile.m_exp) {
            break;
        }
        // The old level is kept for the message, because m_level changes before the message is
        // posted.
        const int from = m_profile.m_level;
        ++m_profile.m_level;
        m_profile.m_exp = ClampToInt(static_cast<int64_t>(m_profile.m_exp) - need);
        // `need` was copied out of `row` earlier because the read below overwrites `row` with the
        // new level's values. If the new level has no row, energy and PK points stay as they are
        // and the loop ends.
        postLevelUp(from, m_profile.m_level);
        // A full refill to the new level's maxima.
        if (levelRow(row)) {
            m_profile.m_bodyvalue = ClampToInt(row.m_maxenergy);
            m_profile.m_fightcount = ClampToInt(row.m_maxpk);
        }
    }
    growTeam();
}

void CPlayerDataMgr::AddMerit(int n)
{
    // Merit carries over as exp does: with ranks needing 50 and 100, adding 120 to 40 at the first
    // rank gives 160, then 110, then 10 two ranks up. The climb stops at the first rank without a
    // row, so no row count is needed; the INT_MAX test keeps the increment from overflowing.
    m_profile.m_meritexp = SaturatedAdd(m_profile.m_meritexp, n);
    Struct_Playemedal row;
    // The merit is compared as an unsigned number.
    while (m_profile.m_meritlevel < INT_MAX && ReadRow(m_profile.m_meritlevel, &row) &&
           static_cast<uint32_t>(m_profile.m_meritexp) >= row.m_needmerit) {
        ++m_profile.m_meritlevel;
        m_profile.m_meritexp = ClampToInt(static_cast<int64_t>(m_profile.m_meritexp) - row.m_needmerit);
    }
}

int CPlayerDataMgr::GetMaxBodyValue() const
{
    Struct_Playerlevel row;
    // The row is read anew on each call, so the maximum follows m_level at once. Callers must
    // treat -1 as no maximum: the setters then accept any value, while the recovery tick stops.
    return levelRow(row) ? ClampToInt(row.m_maxenergy) : -1;
}

int CPlayerDataMgr::GetMaxAttackCount() const
{
    Struct_Playerlevel row;
    return levelRow(row) ? ClampToInt(row.m_maxpk) : -1;
}

int CPlayerDataMgr::GetNextLevelExp() const
{
    Struct_Playerlevel row;
    return levelRow(row) ? ClampToInt(row.m_needexp) : -1;
}

float CPlayerDataMgr::GetLevelRatio() const
{
    Struct_Playerlevel row;
    // A need of 0 is caught here because it would be the divisor below.
    if (!levelRow(row) || row.m_needexp == 0) {
        return 0.0f;
    }
    // The result can pass 1: at the last level exp keeps gathering, so 300 exp against a need of
    // 200 gives 1.5.
    return static_cast<float>(m_profile.m_exp) / static_cast<float>(row.m_needexp);
}

Struct_Playerlevel CPlayerDataMgr::GetPlayerLevelInfo(int level) const
{
    Struct_Playerlevel row;
    ReadRow(level, &row);
    return row;
}

int CPlayerDataMgr::GetPlayerAttack() const
{
    Struct_Playerlevel level;
    Struct_Playemedal merit;
    // Level and merit rank count independently, so a missing row adds 0 and the other part still
    // applies. The sum is 64-bit and is clamped only at the end.
    int64_t attack = levelRow(level) ? level.m_attack : 0;
    if (ReadRow(m_profile.m_meritlevel, &merit)) {
        attack += merit.m_attack;
    }
    return ClampToInt(attack);
}

int CPlayerDataMgr::GetPlayerDefense() const
{
    Struct_Playerlevel level;
    Struct_Playemedal merit;
    int64_t defence = levelRow(level) ? level.m_defence : 0;
    if (ReadRow(m_profile.m_meritlevel, &merit)) {
        defence += merit.m_defence;
    }
    return ClampToInt(defence);
}

int CPlayerDataMgr::GetCurrentMerit(int rank, int add) const
{
    Struct_Playemedal row;
    // The result depends on the rank passed in, not on the profile's own: a rank needing 500 with
    // `add` at -120 gives 380.
    return ReadRow(rank, &row) ? ClampToInt(static_cast<int64_t>(row.m_needmerit) + add) : -1;
}

std::string CPlayerDataMgr::GetMeritIcon() const
{
    Struct_Playemedal row;
    const int rank = m_profile.m_meritlevel;
    if (rank < 1 || rank > RowCount<Struct_Playemedal>() || !ReadRow(rank, &row)) {
        return std::string();
    }
    return row.m_icon;
}

void CPlayerDataMgr::UpdatePlayerDataFromXML(pugi::xml_node user)
{
    if (!user) {
        return;
    }
    CProfileData& p = m_profile;
    // Unlike the other children, a "uid" element that is present but has no text empties its
    // field; only a missing element keeps the old id.
    if (pugi::xml_node uid = user.child("uid")) {
        p.m_uid = gx::GXXmlReader::Text(uid) != nullptr ? gx::GXXmlReader::Text(uid) : "";
    }
    if (const char* nick = ChildText(user, "nick")) {
        p.m_name = nick;
    }
    // Each value is read in this order; a child without text keeps its field.
    const struct {
        const char* name;
        int& field;
    } values[] = {
        {"cash", p.m_gold},           {"coin", p.m_silver},           {"curaction", p.m_bodyvalue},
        {"cursp", p.m_fightcount},    {"level", p.m_level},           {"country", p.m_countrytype},
        {"attactlow", p.m_attactlow}, {"attacthigh", p.m_attacthigh}, {"defenselow", p.m_defenselow},
        {"defensehigh", p.m_defensehigh}, {"chakralow", p.m_chakralow}, {"chakrahigh", p.m_chakrahigh},
        {"caneat", p.m_caneat},       {"meritlevel", p.m_meritlevel}, {"meritscore", p.m_meritexp},
        {"warpower", p.m_warpower},
    };
    // Each `field` is a reference into m_profile, so this assignment writes the profile directly,
    // and the current value serves as the fallback.
    for (const auto& value : values) {
        value.field = ChildInt(user, value.name, value.field);
    }
    // The reply gives only the seconds passed; the intervals come from the general settings. Until
    // this has run, the intervals are 0 and the timers stand still.
    m_energyTimer.passed = ChildInt(user, "LastActionUpdatePastTime", m_energyTimer.passed);
    m_energyTimer.interval = CConfigMgr::GetValue(kEnergyIntervalSetting);
    m_pkTimer.passed = ChildInt(user, "LastSPUpdatePastTime", m_pkTimer.passed);
    m_pkTimer.interval = CConfigMgr::GetValue(kPkIntervalSetting);
    p.m_exp = ChildInt(user, "score", p.m_exp);
    // This must be stored before growTeam runs, since growTeam takes its target from it.
    p.m_maxmembersize = ChildInt(user, "maxteammember", p.m_maxmembersize);
    p.m_viplevel = ChildInt(user, "viplevel", p.m_viplevel);
    // The team only grows here.
    growTeam();
}

void CPlayerDataMgr::InitPlayerDataFromXML(pugi::xml_node user)
{
    if (!user) {
        return;
    }
    // The profile is filled first because InitSize needs the slot count. Any slots growTeam adds
    // on the way are then replaced by the exact size.
    UpdatePlayerDataFromXML(user);
    m_profile.m_maxmembersize = ChildInt(user, "maxteammember", m_profile.m_maxmembersize);
    m_activeTeam->InitSize(m_profile.m_maxmembersize);
}
