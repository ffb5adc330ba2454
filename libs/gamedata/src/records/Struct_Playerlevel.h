/*
 * Row layout of a player level, in which every column is an unsigned whole number.
 */
#ifndef LIBS_GAMEDATA_SRC_RECORDS_STRUCT_PLAYERLEVEL_H
#define LIBS_GAMEDATA_SRC_RECORDS_STRUCT_PLAYERLEVEL_H

#include "libs/gamedata/src/TableRecord.h"

// Maxima, stats and plunder figures of one player level.
struct Struct_Playerlevel {
    // Plunder figures come in win and lose pairs: experience in columns 7 and 8, silver in 9 and
    // 10. All fifteen letters are alike, so the type string cannot reveal two swapped columns.
    GX_TABLE_RECORD(Struct_Playerlevel, "playerlevel", "uuuuuuuuuuuuuuu")
    GX_TABLE_COLUMN(0, uint32_t, m_id)
    GX_TABLE_COLUMN(1, uint32_t, m_needexp)
    GX_TABLE_COLUMN(2, uint32_t, m_maxpk)
    GX_TABLE_COLUMN(3, uint32_t, m_maxenergy)
    GX_TABLE_COLUMN(4, uint32_t, m_teamsize)
    GX_TABLE_COLUMN(5, uint32_t, m_attack)
    GX_TABLE_COLUMN(6, uint32_t, m_defence)
    GX_TABLE_COLUMN(7, uint32_t, m_plunderwinexp)
    GX_TABLE_COLUMN(8, uint32_t, m_plunderloseexp)
    GX_TABLE_COLUMN(9, uint32_t, m_plunderwinsilver)
    GX_TABLE_COLUMN(10, uint32_t, m_plunderlosesilver)
    GX_TABLE_COLUMN(11, uint32_t, m_para11)
    GX_TABLE_COLUMN(12, uint32_t, m_para12)
    GX_TABLE_COLUMN(13, uint32_t, m_para13)
    GX_TABLE_COLUMN(14, uint32_t, m_para14)
};

#endif
