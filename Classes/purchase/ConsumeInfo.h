#ifndef CLASSES_PURCHASE_CONSUMEINFO_H
#define CLASSES_PURCHASE_CONSUMEINFO_H

#include <cstdint>
#include <string>
#include <vector>

// One consumable of the store catalogue.
struct ConsumeInfo {
    uint32_t m_id = 0;
    std::string m_namestr;
    std::string m_icon;
    uint32_t m_needgold = 0;
    uint32_t m_needsilver = 0;
    std::string m_consumedesc;
    uint32_t m_consumetype = 0;  // what the item does
    uint32_t m_bagnum = 0;       // how many the player holds
    float m_para1 = 0;
    float m_para2 = 0;
    float m_para3 = 0;
    float m_para4 = 0;
    float m_para5 = 0;
};

// The result of the last consumable use.
struct Struct_Useconsume {
    uint32_t m_remainConsume = 0;
    uint32_t m_addSilver = 0;
    uint32_t m_addAp = 0;  // the new energy, 0 for unchanged
    uint32_t m_addSp = 0;  // the new PK points, 0 for unchanged
};

// The result of the last purchase.
struct Struct_RetObj {
    uint32_t m_retType = 0;  // 1 consumable, 2 ninja, 3 equipment, 4 ninjutsu, 5 mark
    uint32_t m_costGold = 0;
    uint32_t m_costSilver = 0;
    uint32_t m_retID = 0;
    uint32_t m_retCount = 0;
    std::vector<int32_t> m_bagIds;  // unique ids of the bought cards
    std::vector<int32_t> m_attrs;   // their attributes
};

#endif
