#ifndef LIBS_GAMEDATA_SRC_RECORDS_STRUCT_LADDERCONFIG_H
#define LIBS_GAMEDATA_SRC_RECORDS_STRUCT_LADDERCONFIG_H

#include "libs/gamedata/src/TableRecord.h"

// Arena settings; loaded but read by nothing.
struct Struct_Ladderconfig {
    GX_TABLE_RECORD(Struct_Ladderconfig, "ladderconfig", "uu")
    GX_TABLE_COLUMN(0, uint32_t, m_id)
    GX_TABLE_COLUMN(1, uint32_t, m_para1)
};

#endif
