#ifndef CLASSES_GAMEOBJ_FIGHTROUNDDATA_H
#define CLASSES_GAMEOBJ_FIGHTROUNDDATA_H

#include <cstdint>

// One round of a fight. "My" is the player's side, whichever side attacked.
struct FightRoundData {
    int32_t m_myNinja = 0;
    int32_t m_myValue = 0;
    int32_t m_myAttri = 0;
    int32_t m_enemyNinja = 0;
    int32_t m_enemyValue = 0;
    int32_t m_enemyAttri = 0;
    int32_t m_causeLimit = 0;  // 1 the attacker restrains, -1 the defender, 0 none
    int32_t m_limitVal = 0;
    int32_t m_myFinal = 0;
    int32_t m_enemyFinal = 0;
    int32_t m_mySkill = 0;  // ninjutsu id, 0 for none
    int32_t m_mySkillValue = 0;
    int32_t m_myChakra = 0;
    int32_t m_enemySkill = 0;
    int32_t m_enemySkillValue = 0;
    int32_t m_enemyChakra = 0;
};

#endif
