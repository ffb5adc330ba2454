#ifndef LIBS_GAMEDATA_SRC_RECORDS_STRUCT_WARCONFIG_H
#define LIBS_GAMEDATA_SRC_RECORDS_STRUCT_WARCONFIG_H

#include "libs/gamedata/src/TableRecord.h"

// One country-war package: ids 1 to 3 the office packages, kind 2 the merit packages.
struct Struct_Warconfig {
    GX_TABLE_RECORD(Struct_Warconfig, "warconfig", "usuuuu")
    GX_TABLE_COLUMN(0, uint32_t, m_id)
    GX_TABLE_COLUMN(1, std::string, m_text1)
    GX_TABLE_COLUMN(2, uint32_t, m_kind)
    GX_TABLE_COLUMN(3, uint32_t, m_para3)
    GX_TABLE_COLUMN(4, uint32_t, m_para4)
    GX_TABLE_COLUMN(5, uint32_t, m_dropid)
};

#endif
