#ifndef CLASSES_GAMEOBJ_CARDNETDATA_H
#define CLASSES_GAMEOBJ_CARDNETDATA_H

#include <cstdint>

// A card (or a mark fragment) as a reply, a reward or a purchase describes it.
struct CardNetData {
    int32_t m_dataid = 0;  // row of the card's definition table (a fragment: the mark's id)
    int32_t m_exp = 0;
    int32_t m_guid = 0;    // the server's unique id of the card
    bool m_isused = false;
    int32_t m_type = 0;    // 1 ninja, 2 equipment, 3 mark, 4 ninjutsu, 5 mark fragment
    int32_t m_count = 1;
    int32_t m_level = 1;   // 0 keeps the level of the definition row
    int32_t m_camp = -1;
    int32_t m_strengthLevel = 0;
    int32_t m_reincarnationLevel = 0;
};

#endif
