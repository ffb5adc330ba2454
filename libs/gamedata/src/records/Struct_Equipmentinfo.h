/*
 * Describes a row of the equipmentinfo table, with minimum and maximum values for three attributes
 * and a growth value for each of them.
 */
#ifndef LIBS_GAMEDATA_SRC_RECORDS_STRUCT_EQUIPMENTINFO_H
#define LIBS_GAMEDATA_SRC_RECORDS_STRUCT_EQUIPMENTINFO_H

#include "libs/gamedata/src/TableRecord.h"

// One weapon, armour or accessory definition (kind 0, 1, 2).
struct Struct_Equipmentinfo {
    // The growth columns repeat the order of the base columns six places later: m_attackmin is
    // column 6 and m_attackmingrow column 12. These twelve columns share the letter 'u', so the
    // compile-time checks do not notice two swapped names. Being unsigned, a difference below zero
    // wraps to a large number.
    GX_TABLE_RECORD(Struct_Equipmentinfo, "equipmentinfo", "ususuuuuuuuuuuuuuusu")
    GX_TABLE_COLUMN(0, uint32_t, m_id)
    GX_TABLE_COLUMN(1, std::string, m_name)
    GX_TABLE_COLUMN(2, uint32_t, m_kind)
    GX_TABLE_COLUMN(3, std::string, m_icon)
    GX_TABLE_COLUMN(4, uint32_t, m_level)
    GX_TABLE_COLUMN(5, uint32_t, m_quality)
    GX_TABLE_COLUMN(6, uint32_t, m_attackmin)
    GX_TABLE_COLUMN(7, uint32_t, m_attackmax)
    GX_TABLE_COLUMN(8, uint32_t, m_defencemin)
    GX_TABLE_COLUMN(9, uint32_t, m_defencemax)
    GX_TABLE_COLUMN(10, uint32_t, m_chakramin)
    GX_TABLE_COLUMN(11, uint32_t, m_chakramax)
    GX_TABLE_COLUMN(12, uint32_t, m_attackmingrow)
    GX_TABLE_COLUMN(13, uint32_t, m_attackmaxgrow)
    GX_TABLE_COLUMN(14, uint32_t, m_defencemingrow)
    GX_TABLE_COLUMN(15, uint32_t, m_defencemaxgrow)
    GX_TABLE_COLUMN(16, uint32_t, m_chakramingrow)
    GX_TABLE_COLUMN(17, uint32_t, m_chakramaxgrow)
    GX_TABLE_COLUMN(18, std::string, m_desc)
    GX_TABLE_COLUMN(19, uint32_t, m_para19)
};

#endif
