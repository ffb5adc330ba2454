/*
 * Describes a row of the chestbox table as two leading integers followed by six pairs of an
 * integer and a float.
 */
#ifndef LIBS_GAMEDATA_SRC_RECORDS_STRUCT_CHESTBOX_H
#define LIBS_GAMEDATA_SRC_RECORDS_STRUCT_CHESTBOX_H

#include "libs/gamedata/src/TableRecord.h"

// Chest contents; loaded but read by nothing.
struct Struct_Chestbox {
    // The pairs occupy columns 2 and 3, 4 and 5, up to 12 and 13. Giving an integer column a float
    // member, or the reverse, stops the build.
    GX_TABLE_RECORD(Struct_Chestbox, "chestbox", "uuufufufufufuf")
    GX_TABLE_COLUMN(0, uint32_t, m_id)
    GX_TABLE_COLUMN(1, uint32_t, m_para1)
    GX_TABLE_COLUMN(2, uint32_t, m_para2)
    GX_TABLE_COLUMN(3, float, m_para3)
    GX_TABLE_COLUMN(4, uint32_t, m_para4)
    GX_TABLE_COLUMN(5, float, m_para5)
    GX_TABLE_COLUMN(6, uint32_t, m_para6)
    GX_TABLE_COLUMN(7, float, m_para7)
    GX_TABLE_COLUMN(8, uint32_t, m_para8)
    GX_TABLE_COLUMN(9, float, m_para9)
    GX_TABLE_COLUMN(10, uint32_t, m_para10)
    GX_TABLE_COLUMN(11, float, m_para11)
    GX_TABLE_COLUMN(12, uint32_t, m_para12)
    GX_TABLE_COLUMN(13, float, m_para13)
};

#endif
