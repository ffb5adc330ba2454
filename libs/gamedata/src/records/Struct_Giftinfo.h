/*
 * Describes a row of the giftinfo table, ending in four float parameters.
 */
#ifndef LIBS_GAMEDATA_SRC_RECORDS_STRUCT_GIFTINFO_H
#define LIBS_GAMEDATA_SRC_RECORDS_STRUCT_GIFTINFO_H

#include "libs/gamedata/src/TableRecord.h"

// One gift pack; the store catalogue fills the same record from its replies.
struct Struct_Giftinfo {
    // Here the m_para numbers count the parameters and not the columns: m_para1 is column 7 and
    // m_para4 is column 10. Code that fills the record without a table must set members by name.
    GX_TABLE_RECORD(Struct_Giftinfo, "giftinfo", "ussuusuffff")
    GX_TABLE_COLUMN(0, uint32_t, m_id)
    GX_TABLE_COLUMN(1, std::string, m_giftname)
    GX_TABLE_COLUMN(2, std::string, m_icon)
    GX_TABLE_COLUMN(3, uint32_t, m_price_gold)
    GX_TABLE_COLUMN(4, uint32_t, m_price_silver)
    GX_TABLE_COLUMN(5, std::string, m_giftdesc)
    GX_TABLE_COLUMN(6, uint32_t, m_gifttype)
    GX_TABLE_COLUMN(7, float, m_para1)
    GX_TABLE_COLUMN(8, float, m_para2)
    GX_TABLE_COLUMN(9, float, m_para3)
    GX_TABLE_COLUMN(10, float, m_para4)
};

#endif
