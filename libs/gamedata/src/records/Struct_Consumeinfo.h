/*
 * Describes a row of the consumeinfo table, in which the last five columns are stored as floats
 * even where a whole number is meant.
 */
#ifndef LIBS_GAMEDATA_SRC_RECORDS_STRUCT_CONSUMEINFO_H
#define LIBS_GAMEDATA_SRC_RECORDS_STRUCT_CONSUMEINFO_H

#include "libs/gamedata/src/TableRecord.h"

// One consumable item; floats holding counts and ids are truncated.
struct Struct_Consumeinfo {
    // Columns 7 to 11 have letter 'f', so m_needcount and m_ninjaid cannot be declared as
    // integers. A float holds each whole number exactly only up to 16777216.
    GX_TABLE_RECORD(Struct_Consumeinfo, "consumeinfo", "ussuusufffff")
    GX_TABLE_COLUMN(0, uint32_t, m_id)
    GX_TABLE_COLUMN(1, std::string, m_name)
    GX_TABLE_COLUMN(2, std::string, m_icon)
    GX_TABLE_COLUMN(3, uint32_t, m_pricegold)
    GX_TABLE_COLUMN(4, uint32_t, m_pricesilver)
    GX_TABLE_COLUMN(5, std::string, m_desc)
    GX_TABLE_COLUMN(6, uint32_t, m_type)
    GX_TABLE_COLUMN(7, float, m_needcount)
    GX_TABLE_COLUMN(8, float, m_para8)
    GX_TABLE_COLUMN(9, float, m_ninjaid)
    GX_TABLE_COLUMN(10, float, m_para10)
    GX_TABLE_COLUMN(11, float, m_para11)
};

#endif
