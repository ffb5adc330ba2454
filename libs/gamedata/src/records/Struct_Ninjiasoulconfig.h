/*
 * Row layout of a wheel prize: an id, an icon text and six unsigned columns.
 */
#ifndef LIBS_GAMEDATA_SRC_RECORDS_STRUCT_NINJIASOULCONFIG_H
#define LIBS_GAMEDATA_SRC_RECORDS_STRUCT_NINJIASOULCONFIG_H

#include "libs/gamedata/src/TableRecord.h"

// One prize of the reward wheel.
struct Struct_Ninjiasoulconfig {
    // Only column 1 is text. m_consumeid, m_count and m_type are plain numbers, with no check on
    // their range here.
    GX_TABLE_RECORD(Struct_Ninjiasoulconfig, "ninjiasoulconfig", "usuuuuuu")
    GX_TABLE_COLUMN(0, uint32_t, m_id)
    GX_TABLE_COLUMN(1, std::string, m_icon)
    GX_TABLE_COLUMN(2, uint32_t, m_para2)
    GX_TABLE_COLUMN(3, uint32_t, m_para3)
    GX_TABLE_COLUMN(4, uint32_t, m_show)
    GX_TABLE_COLUMN(5, uint32_t, m_consumeid)
    GX_TABLE_COLUMN(6, uint32_t, m_count)
    GX_TABLE_COLUMN(7, uint32_t, m_type)
};

#endif
