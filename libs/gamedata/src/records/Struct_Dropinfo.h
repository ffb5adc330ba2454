#ifndef LIBS_GAMEDATA_SRC_RECORDS_STRUCT_DROPINFO_H
#define LIBS_GAMEDATA_SRC_RECORDS_STRUCT_DROPINFO_H

#include "libs/gamedata/src/TableRecord.h"

// What a drop gives, as shown to the player.
struct Struct_Dropinfo {
    GX_TABLE_RECORD(Struct_Dropinfo, "dropinfo", "us")
    GX_TABLE_COLUMN(0, uint32_t, m_id)
    GX_TABLE_COLUMN(1, std::string, m_desc)
};

#endif
