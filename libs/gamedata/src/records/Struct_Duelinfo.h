/*
 * Describes a row of the duelinfo table, which keeps the amounts for a win and a loss in
 * neighbouring columns.
 */
#ifndef LIBS_GAMEDATA_SRC_RECORDS_STRUCT_DUELINFO_H
#define LIBS_GAMEDATA_SRC_RECORDS_STRUCT_DUELINFO_H

#include "libs/gamedata/src/TableRecord.h"

// Duel stakes by the opponent's level.
struct Struct_Duelinfo {
    // Only columns 2 and 3, the silver rates, are floats. Swapping the names within a win and lose
    // pair would still compile, as both have the same type.
    GX_TABLE_RECORD(Struct_Duelinfo, "duelinfo", "uuffuuuuuu")
    GX_TABLE_COLUMN(0, uint32_t, m_id)
    GX_TABLE_COLUMN(1, uint32_t, m_para1)
    GX_TABLE_COLUMN(2, float, m_winsilverrate)
    GX_TABLE_COLUMN(3, float, m_losesilverrate)
    GX_TABLE_COLUMN(4, uint32_t, m_winexp)
    GX_TABLE_COLUMN(5, uint32_t, m_loseexp)
    GX_TABLE_COLUMN(6, uint32_t, m_winmerit)
    GX_TABLE_COLUMN(7, uint32_t, m_losemerit)
    GX_TABLE_COLUMN(8, uint32_t, m_para8)
    GX_TABLE_COLUMN(9, uint32_t, m_para9)
};

#endif
