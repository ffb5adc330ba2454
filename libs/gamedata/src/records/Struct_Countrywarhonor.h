#ifndef LIBS_GAMEDATA_SRC_RECORDS_STRUCT_COUNTRYWARHONOR_H
#define LIBS_GAMEDATA_SRC_RECORDS_STRUCT_COUNTRYWARHONOR_H

#include "libs/gamedata/src/TableRecord.h"

// One honour title of the war ranking and the power it needs (a decimal text).
struct Struct_Countrywarhonor {
    GX_TABLE_RECORD(Struct_Countrywarhonor, "countrywarhonor", "uss")
    GX_TABLE_COLUMN(0, uint32_t, m_id)
    GX_TABLE_COLUMN(1, std::string, m_title)
    GX_TABLE_COLUMN(2, std::string, m_min_power)
};

#endif
