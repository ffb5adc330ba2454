/*
 * Row layout of a merit rank, with its stats between a name and an icon.
 */
#ifndef LIBS_GAMEDATA_SRC_RECORDS_STRUCT_PLAYEMEDAL_H
#define LIBS_GAMEDATA_SRC_RECORDS_STRUCT_PLAYEMEDAL_H

#include "libs/gamedata/src/TableRecord.h"

// One merit rank.
struct Struct_Playemedal {
    // m_attack and m_showattack are separate columns, 2 and 3, so changing one leaves the other as
    // it was. The last "s" is the icon.
    GX_TABLE_RECORD(Struct_Playemedal, "playemedal", "usuuuuuuus")
    GX_TABLE_COLUMN(0, uint32_t, m_id)
    GX_TABLE_COLUMN(1, std::string, m_name)
    GX_TABLE_COLUMN(2, uint32_t, m_attack)
    GX_TABLE_COLUMN(3, uint32_t, m_showattack)
    GX_TABLE_COLUMN(4, uint32_t, m_defence)
    GX_TABLE_COLUMN(5, uint32_t, m_para5)
    GX_TABLE_COLUMN(6, uint32_t, m_para6)
    GX_TABLE_COLUMN(7, uint32_t, m_chakra)
    GX_TABLE_COLUMN(8, uint32_t, m_needmerit)
    GX_TABLE_COLUMN(9, std::string, m_icon)
};

#endif
