#include "Classes/gameobj/CFightResultData.h"

#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/CardTables.h"
#include "Classes/utils/ReplyValues.h"
#include "libs/gamedata/src/TruncateToInt.h"

#include <tinyxml.h>

#include <cstdlib>  // Required for: strtod()

using cardtables::SaturatedAdd;

namespace {

// A decimal fraction truncated toward zero; NaN and out-of-range values
// never reach a plain cast.
int truncatedChild(const TiXmlElement* parent, const char* name)
{
    const char* text = ChildText(parent, name);
    return text != nullptr ? TruncateToInt(std::strtod(text, nullptr)) : 0;
}

// The last "skill" of a list: its skill id, value (from `valueName`) and chakra.
void readSkills(const TiXmlElement* list, const char* valueName, int32_t& skill, int32_t& value, int32_t& chakra)
{
    for (const TiXmlElement* entry = list->FirstChildElement("skill"); entry != nullptr;
         entry = entry->NextSiblingElement("skill")) {
        skill = ChildInt(entry, "cardid");
        value = ChildInt(entry, valueName);
        chakra = ChildInt(entry, "chakra");
    }
}

}  // namespace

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

void CFightResultData::InitFromXML(TiXmlElement* root)
{
    if (root == nullptr) {
        return;
    }
    if (const TiXmlElement* user = root->FirstChildElement("userinfo")) {
        const char* passed = ChildText(user, "LastSPUpdatePastTime");
        if (passed != nullptr && CPlayerDataMgr::s_instance != nullptr) {
            CPlayerDataMgr::s_instance->SetPkPassTime(ParseDecimal(passed));
        }
    }
    TiXmlElement* fight = root->FirstChildElement("fight");
    TiXmlElement* preview = fight != nullptr ? fight->FirstChildElement("preview") : nullptr;
    if (preview != nullptr) {
        m_myFightType = AttributeInt(preview, "type", 0);
        m_result = AttributeInt(preview, "result", 0);
        m_vipLevel = AttributeInt(preview, "defenseviplevel", -1);
        const char* nick = preview->Attribute("defensenick");
        m_enemy.m_name = nick != nullptr ? nick : "";
        m_enemy.m_uid = AttributeInt(preview, "defenseuid", 0);
        m_enemy.m_country = AttributeInt(preview, "defensecountry", 0);
        m_enemy.m_level = AttributeInt(preview, "defenselevel", 0);
        // Type 1: the player defended, and the enemy is the killer.
        const bool defended = m_myFightType == 1;
        AddEnemyNinja(preview->NextSiblingElement(defended ? "killer" : "guard"));
        AddMyNinja(preview->NextSiblingElement(defended ? "guard" : "killer"));
        AddFightRoundData(preview->NextSiblingElement("roundlist"));
    }
    AddRewardData(root->FirstChildElement("award"));
    CalcAttackVal();
}

void CFightResultData::addNinjas(TiXmlElement* side, std::vector<FightNinjaData>& ninjas)
{
    const TiXmlElement* list = side != nullptr ? side->FirstChildElement("ninjalist") : nullptr;
    if (list == nullptr) {
        return;
    }
    for (const TiXmlElement* entry = list->FirstChildElement("ninja"); entry != nullptr;
         entry = entry->NextSiblingElement()) {
        FightNinjaData ninja;
        ninja.m_id = ChildInt(entry, "id");
        ninja.m_bagid = ChildInt(entry, "bagid");
        ninja.m_low = ChildInt(entry, "low");
        ninja.m_high = ChildInt(entry, "high");
        ninja.m_end = ChildInt(entry, "end");
        ninja.m_level = ChildInt(entry, "level");
        ninja.m_attri = ChildInt(entry, "attri");
        ninja.m_starlevel = ChildInt(entry, "starlevel", ninja.m_starlevel);
        ninja.m_newlife = ChildInt(entry, "newlife", ninja.m_newlife);
        ninjas.push_back(ninja);
    }
}

void CFightResultData::AddEnemyNinja(TiXmlElement* side)
{
    addNinjas(side, m_enemyNinjas);
}

void CFightResultData::AddMyNinja(TiXmlElement* side)
{
    addNinjas(side, m_myNinjas);
}

void CFightResultData::AddFightRoundData(TiXmlElement* roundlist)
{
    if (roundlist == nullptr) {
        return;
    }
    const bool attacked = m_myFightType == 0;
    for (const TiXmlElement* entry = roundlist->FirstChildElement("round"); entry != nullptr;
         entry = entry->NextSiblingElement()) {
        FightRoundData round;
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
        if (const TiXmlElement* skills = entry->FirstChildElement("skills")) {
            if (attacked) {
                readSkills(skills, "chakraattack", round.m_mySkill, round.m_mySkillValue, round.m_myChakra);
            } else {
                readSkills(skills, "chakraattack", round.m_enemySkill, round.m_enemySkillValue, round.m_enemyChakra);
            }
        }
        if (const TiXmlElement* skills = entry->FirstChildElement("defense_skills")) {
            if (attacked) {
                readSkills(skills, "chakraeffval", round.m_enemySkill, round.m_enemySkillValue, round.m_enemyChakra);
            } else {
                readSkills(skills, "chakraeffval", round.m_mySkill, round.m_mySkillValue, round.m_myChakra);
            }
        }
        m_rounds.push_back(round);
    }
}

void CFightResultData::AddRewardData(TiXmlElement* award)
{
    if (award == nullptr) {
        return;
    }
    if (const TiXmlElement* cards = award->FirstChildElement("cardlist")) {
        m_reward.m_dropid = AttributeInt(award, "dropid", 0);
        // Drop id 0 carries no cards, whatever the list holds.
        if (m_reward.m_dropid != 0) {
            for (const TiXmlElement* entry = cards->FirstChildElement("card"); entry != nullptr;
                 entry = entry->NextSiblingElement("card")) {
                CardNetData card;
                card.m_dataid = ChildInt(entry, "id");
                card.m_type = ChildInt(entry, "type");
                card.m_count = ChildInt(entry, "num");
                card.m_camp = ChildInt(entry, "attri");
                card.m_guid = ChildInt(entry, "bagIndex");
                card.m_level = 1;
                card.m_exp = 0;
                card.m_isused = false;
                card.m_strengthLevel = 0;
                card.m_reincarnationLevel = 0;
                m_reward.pushCard(card);
            }
        }
    }
    if (const TiXmlElement* props = award->FirstChildElement("proplist")) {
        for (const TiXmlElement* entry = props->FirstChildElement("prop"); entry != nullptr;
             entry = entry->NextSiblingElement("prop")) {
            DropProData prop;
            prop.m_id = ChildInt(entry, "id");
            prop.m_count = ChildInt(entry, "num");
            m_reward.pushProp(prop);
        }
    }
    m_reward.m_rewardtype = AttributeInt(award, "type", m_reward.m_rewardtype);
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
    m_myAttack = 0;
    m_enemyDefense = 0;
    for (const FightNinjaData& ninja : m_myNinjas) {
        m_myAttack = SaturatedAdd(m_myAttack, ninja.m_end);
    }
    for (const FightNinjaData& ninja : m_enemyNinjas) {
        m_enemyDefense = SaturatedAdd(m_enemyDefense, ninja.m_end);
    }
    for (const FightRoundData& round : m_rounds) {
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
    m_reward = FightReward();
    m_enemy = FightEnemyInfo();
    m_myAttack = 0;
    m_enemyDefense = 0;
    m_myFightType = 0;
    m_result = -1;
    m_vipLevel = -1;
    m_extData.clear();
    m_fightType = 6;
}

void CFightResultData::AddExtData(const char* name, int value)
{
    if (name != nullptr) {
        m_extData.emplace(name, value);
    }
}

int CFightResultData::GetExtData(const char* name)
{
    return name != nullptr ? m_extData[name] : 0;
}
