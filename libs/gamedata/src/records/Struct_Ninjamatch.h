/*
 * Row layout of a ninja combination, which CollectNinjaCombinations copies out for the ninja named
 * in m_ninjaid.
 */
#ifndef LIBS_GAMEDATA_SRC_RECORDS_STRUCT_NINJAMATCH_H
#define LIBS_GAMEDATA_SRC_RECORDS_STRUCT_NINJAMATCH_H

#include "libs/gamedata/src/TableRecord.h"

// One ninja combination.
struct Struct_Ninjamatch {
    // Nineteen letters for columns 0 to 18: the two texts stand at 1 and 3, the floats at 15 to
    // 18, and the rest are unsigned. Inserting a column shifts every later index and letter.
    GX_TABLE_RECORD(Struct_Ninjamatch, "ninjamatch", "ususuuuuuuuuuuuffff")
    GX_TABLE_COLUMN(0, uint32_t, m_id)
    GX_TABLE_COLUMN(1, std::string, m_name)
    GX_TABLE_COLUMN(2, uint32_t, m_ninjaid)
    GX_TABLE_COLUMN(3, std::string, m_desc)
    GX_TABLE_COLUMN(4, uint32_t, m_para4)
    GX_TABLE_COLUMN(5, uint32_t, m_para5)
    GX_TABLE_COLUMN(6, uint32_t, m_para6)
    GX_TABLE_COLUMN(7, uint32_t, m_para7)
    GX_TABLE_COLUMN(8, uint32_t, m_para8)
    GX_TABLE_COLUMN(9, uint32_t, m_para9)
    GX_TABLE_COLUMN(10, uint32_t, m_para10)
    GX_TABLE_COLUMN(11, uint32_t, m_para11)
    GX_TABLE_COLUMN(12, uint32_t, m_para12)
    GX_TABLE_COLUMN(13, uint32_t, m_para13)
    GX_TABLE_COLUMN(14, uint32_t, m_para14)
    GX_TABLE_COLUMN(15, float, m_para15)
    GX_TABLE_COLUMN(16, float, m_para16)
    GX_TABLE_COLUMN(17, float, m_para17)
    GX_TABLE_COLUMN(18, float, m_para18)
};

#endif
