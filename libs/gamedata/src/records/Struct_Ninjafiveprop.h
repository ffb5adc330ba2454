/*
 * Row layout that mixes numbers, texts and two trailing float factors.
 */
#ifndef LIBS_GAMEDATA_SRC_RECORDS_STRUCT_NINJAFIVEPROP_H
#define LIBS_GAMEDATA_SRC_RECORDS_STRUCT_NINJAFIVEPROP_H

#include "libs/gamedata/src/TableRecord.h"

// Ninja five-property factors; row 1 holds the base restrain rate.
struct Struct_Ninjafiveprop {
    // The letters alternate as the columns do, so retyping or moving a column means changing the
    // same position here.
    GX_TABLE_RECORD(Struct_Ninjafiveprop, "ninjafiveprop", "ususff")
    GX_TABLE_COLUMN(0, uint32_t, m_id)
    GX_TABLE_COLUMN(1, std::string, m_text1)
    GX_TABLE_COLUMN(2, uint32_t, m_para2)
    GX_TABLE_COLUMN(3, std::string, m_text3)
    GX_TABLE_COLUMN(4, float, m_para4)
    GX_TABLE_COLUMN(5, float, m_restrain)
};

#endif
