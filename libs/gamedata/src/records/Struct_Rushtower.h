/*
 * Row layout of a tower: name, four numbers, then description and background.
 */
#ifndef LIBS_GAMEDATA_SRC_RECORDS_STRUCT_RUSHTOWER_H
#define LIBS_GAMEDATA_SRC_RECORDS_STRUCT_RUSHTOWER_H

#include "libs/gamedata/src/TableRecord.h"

// One tower of the tower mode.
struct Struct_Rushtower {
    // The two texts at the end are columns 6 and 7, after the unsigned columns 2 to 5.
    GX_TABLE_RECORD(Struct_Rushtower, "rushtower", "usuuuuss")
    GX_TABLE_COLUMN(0, uint32_t, m_id)
    GX_TABLE_COLUMN(1, std::string, m_name)
    GX_TABLE_COLUMN(2, uint32_t, m_para2)
    GX_TABLE_COLUMN(3, uint32_t, m_para3)
    GX_TABLE_COLUMN(4, uint32_t, m_para4)
    GX_TABLE_COLUMN(5, uint32_t, m_para5)
    GX_TABLE_COLUMN(6, std::string, m_desc)
    GX_TABLE_COLUMN(7, std::string, m_background)
};

#endif
