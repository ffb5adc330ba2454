#ifndef LIBS_GAMEDATA_SRC_RECORDS_STRUCT_PACKTIPS_H
#define LIBS_GAMEDATA_SRC_RECORDS_STRUCT_PACKTIPS_H

#include "libs/gamedata/src/TableRecord.h"

// The tip row at the end of a backpack tab (id = tab + 1).
struct Struct_Packtips {
    GX_TABLE_RECORD(Struct_Packtips, "packtips", "usuuu")
    GX_TABLE_COLUMN(0, uint32_t, m_id)
    GX_TABLE_COLUMN(1, std::string, m_tiptext)
    GX_TABLE_COLUMN(2, uint32_t, m_gotopage)
    GX_TABLE_COLUMN(3, uint32_t, m_storetab)
    GX_TABLE_COLUMN(4, uint32_t, m_itemid)
};

#endif
