/*
 * Row layout with an id, two texts and three unsigned numbers.
 */
#ifndef LIBS_GAMEDATA_SRC_RECORDS_STRUCT_WHEELPACKCONFIG_H
#define LIBS_GAMEDATA_SRC_RECORDS_STRUCT_WHEELPACKCONFIG_H

#include "libs/gamedata/src/TableRecord.h"

// Roulette packages; loaded but read by nothing.
struct Struct_Wheelpackconfig {
    // The two "s" letters cover columns 1 and 2; the numbers follow in 3 to 5.
    GX_TABLE_RECORD(Struct_Wheelpackconfig, "wheelpackconfig", "ussuuu")
    GX_TABLE_COLUMN(0, uint32_t, m_id)
    GX_TABLE_COLUMN(1, std::string, m_text1)
    GX_TABLE_COLUMN(2, std::string, m_text2)
    GX_TABLE_COLUMN(3, uint32_t, m_para3)
    GX_TABLE_COLUMN(4, uint32_t, m_para4)
    GX_TABLE_COLUMN(5, uint32_t, m_para5)
};

#endif
