#ifndef CLASSES_GAMEOBJ_FIGHTNINJADATA_H
#define CLASSES_GAMEOBJ_FIGHTNINJADATA_H

#include <cstdint>

// One ninja of a side of a fight, from the reply's "ninja" element.
struct FightNinjaData {
    int32_t m_id = 0;     // "id": the ninja's data id
    int32_t m_bagid = 0;  // "bagid": the card's unique id
    int32_t m_low = 0;
    int32_t m_high = 0;
    int32_t m_end = 0;    // the ninja's value at the end of the fight
    int32_t m_reserved1 = 0;
    int32_t m_reserved2 = 0;
    int32_t m_level = 0;
    int32_t m_attri = 0;  // attribute, 1 to 5
    bool m_dead = false;  // set by the replay when the card falls
    int32_t m_starlevel = 0;
    int32_t m_newlife = 0;  // reincarnation level
};

#endif
