#ifndef LIBS_GAMEDATA_SRC_RECORDS_STRUCT_PLUNDERINFO_H
#define LIBS_GAMEDATA_SRC_RECORDS_STRUCT_PLUNDERINFO_H

#include "libs/gamedata/src/TableRecord.h"

// The chance text of a plunder target by level-difference code.
struct Struct_Plunderinfo {
    GX_TABLE_RECORD(Struct_Plunderinfo, "plunderinfo", "uifsu")
    GX_TABLE_COLUMN(0, uint32_t, m_id)
    GX_TABLE_COLUMN(1, int32_t, m_para1)
    GX_TABLE_COLUMN(2, float, m_para2)
    GX_TABLE_COLUMN(3, std::string, m_chance)
    GX_TABLE_COLUMN(4, uint32_t, m_para4)
};

#endif
