#ifndef CLASSES_PURCHASE_CONSUMEINFO_H
#define CLASSES_PURCHASE_CONSUMEINFO_H

#include <cstdint>
#include <string>

// One consumable of the store's catalogue.
struct ConsumeInfo {
    uint32_t m_id = 0;           // "propid": its 1-based position in the catalogue
    std::string m_namestr;       // "prop_name"
    std::string m_icon;          // "prop_icon"
    uint32_t m_needgold = 0;     // "prop_yuanbao"
    uint32_t m_needsilver = 0;   // "prop_yinzi"
    std::string m_consumedesc;   // "prop_show"
    uint32_t m_consumetype = 0;  // "prop_function"
    uint32_t m_bagnum = 0;       // "bagnum": how many the player holds
    float m_para1 = 0.0f;        // "prop_function_value1" to 4
    float m_para2 = 0.0f;
    float m_para3 = 0.0f;
    float m_para4 = 0.0f;
    float m_para5 = 0.0f;
};

#endif
