/*
 * Describes a row of the iapiteminfo table as four numbers and a closing text.
 */
#ifndef LIBS_GAMEDATA_SRC_RECORDS_STRUCT_IAPITEMINFO_H
#define LIBS_GAMEDATA_SRC_RECORDS_STRUCT_IAPITEMINFO_H

#include "libs/gamedata/src/TableRecord.h"

// In-app purchase items; loaded but read by nothing.
struct Struct_Iapiteminfo {
    // Column 1 is the only float, so m_para1 cannot share the integer type of its neighbours.
    GX_TABLE_RECORD(Struct_Iapiteminfo, "iapiteminfo", "ufuus")
    GX_TABLE_COLUMN(0, uint32_t, m_id)
    GX_TABLE_COLUMN(1, float, m_para1)
    GX_TABLE_COLUMN(2, uint32_t, m_para2)
    GX_TABLE_COLUMN(3, uint32_t, m_para3)
    GX_TABLE_COLUMN(4, std::string, m_text4)
};

#endif
