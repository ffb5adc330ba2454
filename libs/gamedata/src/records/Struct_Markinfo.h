/*
 * Describes a row of the markinfo table, whose effect is given by an integer kind and two float
 * amounts.
 */
#ifndef LIBS_GAMEDATA_SRC_RECORDS_STRUCT_MARKINFO_H
#define LIBS_GAMEDATA_SRC_RECORDS_STRUCT_MARKINFO_H

#include "libs/gamedata/src/TableRecord.h"

// One mark or mark-fragment definition.
struct Struct_Markinfo {
    // Columns 7 and 8 are floats, so the effect value and its growth can hold fractions, while
    // level and quality are whole numbers.
    GX_TABLE_RECORD(Struct_Markinfo, "markinfo", "ususuuuffsu")
    GX_TABLE_COLUMN(0, uint32_t, m_id)
    GX_TABLE_COLUMN(1, std::string, m_name)
    GX_TABLE_COLUMN(2, uint32_t, m_para2)
    GX_TABLE_COLUMN(3, std::string, m_icon)
    GX_TABLE_COLUMN(4, uint32_t, m_level)
    GX_TABLE_COLUMN(5, uint32_t, m_quality)
    GX_TABLE_COLUMN(6, uint32_t, m_effectkind)
    GX_TABLE_COLUMN(7, float, m_effectvalue)
    GX_TABLE_COLUMN(8, float, m_effectgrow)
    GX_TABLE_COLUMN(9, std::string, m_desc)
    GX_TABLE_COLUMN(10, uint32_t, m_para10)
};

#endif
