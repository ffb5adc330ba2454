#ifndef LIBS_GAMEDATA_SRC_RECORDS_STRUCT_FUNCTIONCONFIG_H
#define LIBS_GAMEDATA_SRC_RECORDS_STRUCT_FUNCTIONCONFIG_H

#include "libs/gamedata/src/TableRecord.h"

// The player level from which a home-screen feature opens.
struct Struct_Functionconfig {
    GX_TABLE_RECORD(Struct_Functionconfig, "functionconfig", "usus")
    GX_TABLE_COLUMN(0, uint32_t, m_id)
    GX_TABLE_COLUMN(1, std::string, m_text1)
    GX_TABLE_COLUMN(2, uint32_t, m_needlevel)
    GX_TABLE_COLUMN(3, std::string, m_tip)
};

#endif
