/*
 * Turns a fight reply into two teams, a list of rounds and a reward, all seen from the player's
 * side, then sums both sides' strength. The fight type is read first because it decides which XML
 * side is the player's, and the totals come last because they add up the parsed lists. Parsing
 * appends to the teams, rounds and reward lists, so an object that is used again needs Clear
 * before the next reply.
 */
#include "Classes/gameobj/CFightResultData.h"

#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/CardTables.h"
#include "Classes/utils/ReplyValues.h"
#include "gx/support/GXXmlReader.h"
#include "libs/gamedata/src/TruncateToInt.h"

#include <cstdlib>  // Required for: strtod()

using cardtables::SaturatedAdd;

namespace {

// A decimal fraction truncated toward zero; NaN and out-of-range values
// never reach a plain cast.
int truncatedChild(pugi::xml_node parent, const char* name)
{
    const char* text = ChildText(parent, name);
    // A missing child gives 0; "12.75" gives 12 and "-3.7" gives -3.
    return text != nullptr ? TruncateToInt(std::strtod(text, nullptr)) : 0;
}

// The last "skill" of a list: its skill id, value (from `valueName`) and chakra.
void readSkills(pugi::xml_node list, const char* valueName, int32_t& skill, int32_t& value, int32_t& chakra)
{
    // Each entry overwrites the one before. An empty list leaves the three outputs as the caller
    // had them.
    for (pugi::xml_node entry = list.child("skill"); entry;
         entry = entry.next_sibling("skill")) {
        skill = ChildInt(entry, "cardid");
        value = ChildInt(entry, valueName);
        chakra = ChildInt(entry, "chakra");
    }
}

}  // namespace

// Copies the same twelve fields that Clear resets. A new field belongs in both, or an assigned
// object keeps its old value.
CFightResultData& CFightResultData::operator=(const CFightResultData& other)
{
    if (this == &other) {
        return *this;
    }
    m_fightType = other.m_fightType;
    m_myFightType = other.m_myFightType;
    m_result = other.m_result;
    m_enemyNinjas = other.m_enemyNinjas;
    m_myNinjas = other.m_myNinjas;
    m_rounds = other.m_rounds;
    m_reward = other.m_reward;
    m_enemy = other.m_enemy;
    m_myAttack = other.m_myAttack;
    m_enemyDefense = other.m_enemyDefense;
    m_vipLevel = other.m_vipLevel;
    m_extData = other.m_extData;
    return *this;
}

void CFightResultData::InitFromXML(pugi::xml_node root)
{
    if (!root) {
        return;
    }
    // Applied even when the reply has no fight. Without the text, the stored time stays as it is.
    if (pugi::xml_node user = root.child("userinfo")) {
        const char* passed = ChildText(user, "LastSPUpdatePastTime");
        if (passed != nullptr && CPlayerDataMgr::s_instance != nullptr) {
            CPlayerDataMgr::s_instance->SetPkPassTime(ParseDecimal(passed));
        }
    }
    pugi::xml_node fight = root.child("fight");
    // A missing "fight" gives a null node, whose child is null too, so the one test below covers
    // both.
    pugi::xml_node preview = fight.child("preview");
    if (preview) {
        m_myFightType = AttributeInt(preview, "type", 0);
        m_result = AttributeInt(preview, "result", 0);
        // The default of -1 keeps a reply without this attribute apart from a real level 0.
        m_vipLevel = AttributeInt(preview, "defenseviplevel", -1);
        const char* nick = gx::GXXmlReader::Attribute(preview, "defensenick");
        m_enemy.m_name = nick != nullptr ? nick : "";
        m_enemy.m_uid = AttributeInt(preview, "defenseuid", 0);
        m_enemy.m_country = AttributeInt(preview, "defensecountry", 0);
        m_enemy.m_level = AttributeInt(preview, "defenselevel", 0);
        // Type 1: the player defended, and the enemy is the killer.
        const bool defended = m_myFightType == 1;
        // Both teams and the round list are siblings that follow "preview", not its children, so
        // they are searched for from there. A missing one gives a null node, which the Add methods
        // ignore.
        AddEnemyNinja(preview.next_sibling(defended ? "killer" : "guard"));
        AddMyNinja(preview.next_sibling(defended ? "guard" : "killer"));
        AddFightRoundData(preview.next_sibling("roundlist"));
    }
    AddRewardData(root.child("award"));
    // Runs for reward-only replies as well; without ninjas and rounds both totals are 0.
    CalcAttackVal();
}

void CFightResultData::addNinjas(pugi::xml_node side, std::vector<FightNinjaData>& ninjas)
{
    pugi::xml_node list = side.child("ninjalist");
    if (!list) {
        return;
    }
    // The first entry must be named "ninja"; the elements after it are read as ninjas too,
    // whatever their name.
    for (pugi::xml_node entry = list.child("ninja"); entry;
         entry = gx::GXXmlReader::NextElement(entry)) {
        FightNinjaData ninja;
        ninja.m_id = ChildInt(entry, "id");
        ninja.m_bagid = ChildInt(entry, "bagid");
        ninja.m_low = ChildInt(entry, "low");
        ninja.m_high = ChildInt(entry, "high");
        ninja.m_end = ChildInt(entry, "end");
        ninja.m_level = ChildInt(entry, "level");
        ninja.m_attri = ChildInt(entry, "attri");
        // A reply without these two keeps the record's own defaults.
        ninja.m_starlevel = ChildInt(entry, "starlevel", ninja.m_starlevel);
        ninja.m_newlife = ChildInt(entry, "newlife", ninja.m_newlife);
        ninjas.push_back(ninja);
    }
}

void CFightResultData::AddEnemyNinja(pugi::xml_node side)
{
    addNinjas(side, m_enemyNinjas);
}

void CFightResultData::AddMyNinja(pugi::xml_node side)
{
    addNinjas(side, m_myNinjas);
}

void CFightResultData::AddFightRoundData(pugi::xml_node roundlist)
{
    if (!roundlist) {
        return;
    }
    // The reply names its columns by attacker and defender, the record by mine and enemy. With
    // type 1, "FinalDefense" lands in m_myFinal and "Attack" in m_enemyValue. The type must
    // therefore be set before this runs.
    const bool attacked = m_myFightType == 0;
    for (pugi::xml_node entry = roundlist.child("round"); entry;
         entry = gx::GXXmlReader::NextElement(entry)) {
        FightRoundData round;
        // Both arrays must keep the same order (ninja, value, attribute, final), since the reads
        // below go by index.
        const char* mine[] = {"AttackNinja", "Attack", "AttackAttri", "FinalAttack"};
        const char* theirs[] = {"DefenseNinja", "Defense", "DefenseAttri", "FinalDefense"};
        const char* const* my = attacked ? mine : theirs;
        const char* const* enemy = attacked ? theirs : mine;
        round.m_myNinja = ChildInt(entry, my[0]);
        round.m_myValue = ChildInt(entry, my[1]);
        round.m_myAttri = ChildInt(entry, my[2]);
        round.m_myFinal = ChildInt(entry, my[3]);
        round.m_enemyNinja = ChildInt(entry, enemy[0]);
        round.m_enemyValue = ChildInt(entry, enemy[1]);
        round.m_enemyAttri = ChildInt(entry, enemy[2]);
        round.m_enemyFinal = ChildInt(entry, enemy[3]);
        round.m_causeLimit = ChildInt(entry, "CauseLimit");
        round.m_limitVal = truncatedChild(entry, "LimitVal");
        // The attacker's skills, then the defender's.
        if (pugi::xml_node skills = entry.child("skills")) {
            // The attacker's skill value is read from "chakraattack" and the defender's from
            // "chakraeffval", so the element name follows the list while the target fields follow
            // the player's side.
            if (attacked) {
                readSkills(skills, "chakraattack", round.m_mySkill, round.m_mySkillValue, round.m_myChakra);
            } else {
                readSkills(skills, "chakraattack", round.m_enemySkill, round.m_enemySkillValue, round.m_enemyChakra);
            }
        }
        if (pugi::xml_node skills = entry.child("defense_skills")) {
            if (attacked) {
                readSkills(skills, "chakraeffval", round.m_enemySkill, round.m_enemySkillValue, round.m_enemyChakra);
            } else {
                readSkills(skills, "chakraeffval", round.m_mySkill, round.m_mySkillValue, round.m_myChakra);
            }
        }
        m_rounds.push_back(round);
    }
}

void CFightResultData::AddRewardData(pugi::xml_node award)
{
    if (!award) {
        return;
    }
    if (pugi::xml_node cards = award.child("cardlist")) {
        // Read only when there is a card list; an award without one leaves the drop id unchanged.
        m_reward.m_dropid = AttributeInt(award, "dropid", 0);
        // Drop id 0 carries no cards, whatever the list holds.
        if (m_reward.m_dropid != 0) {
            for (pugi::xml_node entry = cards.child("card"); entry;
                 entry = entry.next_sibling("card")) {
                CardNetData card;
                card.m_dataid = ChildInt(entry, "id");
                card.m_type = ChildInt(entry, "type");
                card.m_count = ChildInt(entry, "num");
                // The names differ here: m_camp comes from "attri" and m_guid from "bagIndex".
                card.m_camp = ChildInt(entry, "attri");
                card.m_guid = ChildInt(entry, "bagIndex");
                // From here on the values are fixed, not read: a dropped card starts at level 1,
                // unused and without upgrades.
                card.m_level = 1;
                card.m_exp = 0;
                card.m_isused = false;
                card.m_strengthLevel = 0;
                card.m_reincarnationLevel = 0;
                m_reward.pushCard(card);
            }
        }
    }
    if (pugi::xml_node props = award.child("proplist")) {
        // Unlike the cards, props are taken whatever the drop id is.
        for (pugi::xml_node entry = props.child("prop"); entry;
             entry = entry.next_sibling("prop")) {
            DropProData prop;
            prop.m_id = ChildInt(entry, "id");
            prop.m_count = ChildInt(entry, "num");
            m_reward.pushProp(prop);
        }
    }
    m_reward.m_rewardtype = AttributeInt(award, "type", m_reward.m_rewardtype);
    // Each row ties an element name to a reference into m_reward, so the loop writes straight into
    // the record. "coin" fills m_silver and "cash" fills m_gold. A missing element keeps the
    // field's current value.
    const struct {
        const char* name;
        int32_t& field;
    } values[] = {
        {"coin", m_reward.m_silver},   {"cash", m_reward.m_gold},       {"exp", m_reward.m_exp},
        {"chip", m_reward.m_markchip}, {"action", m_reward.m_bodyvalue}, {"merit", m_reward.m_merit},
        {"pk_action", m_reward.m_fightvalue},
    };
    for (const auto& value : values) {
        value.field = ChildInt(award, value.name, value.field);
    }
}

void CFightResultData::CalcAttackVal()
{
    // Starting from 0 lets this run again without counting anything twice. Two ninjas of mine with
    // m_end 100 and 150, and one round with cause 1, limit value 20 and skill value 5, give 250 +
    // 20 + 5 = 275.
    m_myAttack = 0;
    m_enemyDefense = 0;
    for (const FightNinjaData& ninja : m_myNinjas) {
        m_myAttack = SaturatedAdd(m_myAttack, ninja.m_end);
    }
    for (const FightNinjaData& ninja : m_enemyNinjas) {
        m_enemyDefense = SaturatedAdd(m_enemyDefense, ninja.m_end);
    }
    for (const FightRoundData& round : m_rounds) {
        // The sign picks the side that gets the limit value: -1 the enemy, 1 the player. Any other
        // cause adds nothing, while skill values are added in every round.
        if (round.m_causeLimit == -1) {
            m_enemyDefense = SaturatedAdd(m_enemyDefense, round.m_limitVal);
        } else if (round.m_causeLimit == 1) {
            m_myAttack = SaturatedAdd(m_myAttack, round.m_limitVal);
        }
        m_myAttack = SaturatedAdd(m_myAttack, round.m_mySkillValue);
        m_enemyDefense = SaturatedAdd(m_enemyDefense, round.m_enemySkillValue);
    }
}

void CFightResultData::Clear()
{
    m_enemyNinjas.clear();
    m_myNinjas.clear();
    m_rounds.clear();
    // A fresh record brings back the defaults that AddRewardData falls back on for missing
    // elements.
    m_reward = FightReward();
    m_enemy = FightEnemyInfo();
    m_myAttack = 0;
    m_enemyDefense = 0;
    m_myFightType = 0;
    // -1 marks that no preview has been read; one without a "result" gives 0 instead.
    m_result = -1;
    m_vipLevel = -1;
    m_extData.clear();
    m_fightType = 6;
}

void CFightResultData::AddExtData(const char* name, int value)
{
    if (name != nullptr) {
        // emplace keeps the first value: adding 1 and then 2 under the same name leaves 1.
        m_extData.emplace(name, value);
    }
}

int CFightResultData::GetExtData(const char* name)
{
    // Asking for an unknown name returns 0 and also stores it, which is why the method is not
    // const. AddExtData does not replace entries, so values have to be added before they are asked
    // for.
    return name != nullptr ? m_extData[name] : 0;
}
