/*
 * Describes a row of the equipbookrank table as an icon text between two integers.
 */
#ifndef LIBS_GAMEDATA_SRC_RECORDS_STRUCT_EQUIPBOOKRANK_H
#define LIBS_GAMEDATA_SRC_RECORDS_STRUCT_EQUIPBOOKRANK_H

#include "libs/gamedata/src/TableRecord.h"

// One equipment place of the collection book.
struct Struct_Equipbookrank {
    // sizeof("usu") is 4 with its NUL, so kColumnCount is 3 and the valid indexes are 0 to 2.
    GX_TABLE_RECORD(Struct_Equipbookrank, "equipbookrank", "usu")
    GX_TABLE_COLUMN(0, uint32_t, m_id)
    GX_TABLE_COLUMN(1, std::string, m_icon)
    GX_TABLE_COLUMN(2, uint32_t, m_equipid)
};

#endif
