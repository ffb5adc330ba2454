/*
 * Row layout that ties a book place to a ninjutsu by number.
 */
#ifndef LIBS_GAMEDATA_SRC_RECORDS_STRUCT_NINJUTSUBOOKRANK_H
#define LIBS_GAMEDATA_SRC_RECORDS_STRUCT_NINJUTSUBOOKRANK_H

#include "libs/gamedata/src/TableRecord.h"

// One ninjutsu place of the collection book.
struct Struct_Ninjutsubookrank {
    // m_id numbers the place, while m_ninjutsuid in column 2 names the ninjutsu.
    GX_TABLE_RECORD(Struct_Ninjutsubookrank, "ninjutsubookrank", "usu")
    GX_TABLE_COLUMN(0, uint32_t, m_id)
    GX_TABLE_COLUMN(1, std::string, m_icon)
    GX_TABLE_COLUMN(2, uint32_t, m_ninjutsuid)
};

#endif
