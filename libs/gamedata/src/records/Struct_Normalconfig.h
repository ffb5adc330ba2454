#ifndef LIBS_GAMEDATA_SRC_RECORDS_STRUCT_NORMALCONFIG_H
#define LIBS_GAMEDATA_SRC_RECORDS_STRUCT_NORMALCONFIG_H

#include "libs/gamedata/src/TableRecord.h"

// One general setting; the value is used as a signed number.
struct Struct_Normalconfig {
    GX_TABLE_RECORD(Struct_Normalconfig, "normalconfig", "usu")
    GX_TABLE_COLUMN(0, uint32_t, m_id)
    GX_TABLE_COLUMN(1, std::string, m_desc)
    GX_TABLE_COLUMN(2, uint32_t, m_value)
};

#endif
