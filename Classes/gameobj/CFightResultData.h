#ifndef CLASSES_GAMEOBJ_CFIGHTRESULTDATA_H
#define CLASSES_GAMEOBJ_CFIGHTRESULTDATA_H

#include "Classes/gameobj/FightNinjaData.h"
#include "Classes/gameobj/FightReward.h"
#include "Classes/gameobj/FightRoundData.h"
#include "gx/support/Singleton.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <pugixml.hpp>

// The enemy of the last fight.
struct FightEnemyInfo {
    std::string m_name;  // "defensenick"
    int32_t m_level = 0;
    int32_t m_country = 0;
    int32_t m_uid = 0;
};

// The last fight as its reply describes it, for the replay and the result
// sheet: both sides' ninjas, the rounds, the result, the enemy and the
// reward. Callers Clear it, InitFromXML the reply's root, optionally set the
// fight type, apply the reward and hand it to the presentation. Main thread
// only.
class CFightResultData : public Singleton<CFightResultData> {
public:
    CFightResultData() = default;
    ~CFightResultData() override = default;
    // Copies the whole fight; the singleton instance stays where it is.
    CFightResultData& operator=(const CFightResultData& other);

    // Reads the reply's "userinfo", "fight" and "award" children; missing
    // ones change nothing. Ends with CalcAttackVal.
    void InitFromXML(pugi::xml_node root);
    // Append the ninjas of a side element ("killer" or "guard").
    void AddEnemyNinja(pugi::xml_node side);
    void AddMyNinja(pugi::xml_node side);
    // Appends the rounds of a "roundlist", sides by my fight type.
    void AddFightRoundData(pugi::xml_node roundlist);
    // Adds an "award" element to the reward; a second call appends.
    void AddRewardData(pugi::xml_node award);
    // My attack and the enemy defence: the sides' "end" values, the limit
    // values and the skill values. Sums stop at the 32-bit limits.
    void CalcAttackVal();
    void Clear();

    bool IsWin() const { return m_result == 1; }
    int GetMyFightType() const { return m_myFightType; }
    // 0 adventure, 2 country war, 3 plunder, 6 duel and every other fight.
    void SetFightType(int type) { m_fightType = type; }
    int GetFightType() const { return m_fightType; }
    int GetVipLevel() const { return m_vipLevel; }
    int GetMyAttack() const { return m_myAttack; }
    int GetEnemyDefense() const { return m_enemyDefense; }

    // The reward itself: callers may change it before applying it.
    FightReward* GetRewardData() { return &m_reward; }
    FightEnemyInfo* GetEnemyInfo() { return &m_enemy; }
    std::string GetEnemyName() const { return m_enemy.m_name; }
    void SetEnemyName(const std::string& name) { m_enemy.m_name = name; }

    std::vector<FightNinjaData> GetEnemyNinjas() const { return m_enemyNinjas; }
    std::vector<FightNinjaData> GetMyNinjas() const { return m_myNinjas; }
    std::vector<FightRoundData> GetFightRound() const { return m_rounds; }

    // Values a feature attaches to the fight: the first value of a name stays.
    void AddExtData(const char* name, int value);
    // 0 for a name not there, which is then recorded with 0.
    int GetExtData(const char* name);

private:
    static void addNinjas(pugi::xml_node side, std::vector<FightNinjaData>& ninjas);

    int32_t m_fightType = 0;
    int32_t m_myFightType = 0;  // the reply's "type": 0 the player attacked
    int32_t m_result = 0;       // 1 won
    std::vector<FightNinjaData> m_enemyNinjas;
    std::vector<FightNinjaData> m_myNinjas;
    std::vector<FightRoundData> m_rounds;
    FightReward m_reward;
    FightEnemyInfo m_enemy;
    int32_t m_myAttack = 0;
    int32_t m_enemyDefense = 0;
    int32_t m_vipLevel = 0;  // -1 when the reply gives none
    std::map<std::string, int> m_extData;
};

#endif
