/*
 * Row layout of a strengthening step, held entirely in unsigned whole numbers.
 */
#ifndef LIBS_GAMEDATA_SRC_RECORDS_STRUCT_NINJASTRENGTH_H
#define LIBS_GAMEDATA_SRC_RECORDS_STRUCT_NINJASTRENGTH_H

#include "libs/gamedata/src/TableRecord.h"

// Chances and cost of one strengthening step; small stones first, then large.
struct Struct_Ninjastrength {
    // The four rates sit side by side in columns 2 to 5, and the silver cost closes the row in
    // column 8.
    GX_TABLE_RECORD(Struct_Ninjastrength, "ninjastrength", "uuuuuuuuu")
    GX_TABLE_COLUMN(0, uint32_t, m_id)
    GX_TABLE_COLUMN(1, uint32_t, m_para1)
    GX_TABLE_COLUMN(2, uint32_t, m_rate1)
    GX_TABLE_COLUMN(3, uint32_t, m_rate2)
    GX_TABLE_COLUMN(4, uint32_t, m_rate3)
    GX_TABLE_COLUMN(5, uint32_t, m_rate4)
    GX_TABLE_COLUMN(6, uint32_t, m_para6)
    GX_TABLE_COLUMN(7, uint32_t, m_para7)
    GX_TABLE_COLUMN(8, uint32_t, m_costsilver)
};

#endif
