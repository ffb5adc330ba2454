/*
 * Row layout of a tower floor, with towers stored one after another in blocks of seven ids.
 */
#ifndef LIBS_GAMEDATA_SRC_RECORDS_STRUCT_TOWERFLOOR_H
#define LIBS_GAMEDATA_SRC_RECORDS_STRUCT_TOWERFLOOR_H

#include "libs/gamedata/src/TableRecord.h"

// One tower floor; id 7 x (tower - 1) + floor.
struct Struct_Towerfloor {
    // Tower 3, floor 2 reads id 7 x 2 + 2 = 16; tower 1 takes ids 1 to 7. Of the twenty-four
    // columns only 2 and 22 are texts, so the "u" after the last "s" belongs to m_fightmark in
    // column 23.
    GX_TABLE_RECORD(Struct_Towerfloor, "towerfloor", "uusuuuuuuuuuuuuuuuuuuusu")
    GX_TABLE_COLUMN(0, uint32_t, m_id)
    GX_TABLE_COLUMN(1, uint32_t, m_para1)
    GX_TABLE_COLUMN(2, std::string, m_text2)
    GX_TABLE_COLUMN(3, uint32_t, m_ninjaid)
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
    GX_TABLE_COLUMN(15, uint32_t, m_para15)
    GX_TABLE_COLUMN(16, uint32_t, m_para16)
    GX_TABLE_COLUMN(17, uint32_t, m_para17)
    GX_TABLE_COLUMN(18, uint32_t, m_para18)
    GX_TABLE_COLUMN(19, uint32_t, m_exp)
    GX_TABLE_COLUMN(20, uint32_t, m_silver)
    GX_TABLE_COLUMN(21, uint32_t, m_para21)
    GX_TABLE_COLUMN(22, std::string, m_words)
    GX_TABLE_COLUMN(23, uint32_t, m_fightmark)
};

#endif
