/*
 * Describes a row of the ladderdesc table as four integers and a text.
 */
#ifndef LIBS_GAMEDATA_SRC_RECORDS_STRUCT_LADDERDESC_H
#define LIBS_GAMEDATA_SRC_RECORDS_STRUCT_LADDERDESC_H

#include "libs/gamedata/src/TableRecord.h"

// One arena award rule.
struct Struct_Ladderdesc {
    // Columns 0 to 3 share one letter, so only the index ties each name to its data.
    GX_TABLE_RECORD(Struct_Ladderdesc, "ladderdesc", "uuuus")
    GX_TABLE_COLUMN(0, uint32_t, m_id)
    GX_TABLE_COLUMN(1, uint32_t, m_para1)
    GX_TABLE_COLUMN(2, uint32_t, m_para2)
    GX_TABLE_COLUMN(3, uint32_t, m_para3)
    GX_TABLE_COLUMN(4, std::string, m_desc)
};

#endif
