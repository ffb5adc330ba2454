#ifndef LIBS_GAMEDATA_SRC_RECORDS_STRUCT_SYSNOTICE_H
#define LIBS_GAMEDATA_SRC_RECORDS_STRUCT_SYSNOTICE_H

#include "libs/gamedata/src/TableRecord.h"

// One text of the hub's scrolling announcement.
struct Struct_Sysnotice {
    GX_TABLE_RECORD(Struct_Sysnotice, "sysnotice", "us")
    GX_TABLE_COLUMN(0, uint32_t, m_id)
    GX_TABLE_COLUMN(1, std::string, m_content)
};

#endif
