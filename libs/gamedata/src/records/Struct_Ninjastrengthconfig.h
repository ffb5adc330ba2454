/*
 * Smallest kind of numeric row: an id and one float.
 */
#ifndef LIBS_GAMEDATA_SRC_RECORDS_STRUCT_NINJASTRENGTHCONFIG_H
#define LIBS_GAMEDATA_SRC_RECORDS_STRUCT_NINJASTRENGTHCONFIG_H

#include "libs/gamedata/src/TableRecord.h"

// Stat bonus of one strength level.
struct Struct_Ninjastrengthconfig {
    // The "f" keeps m_addrate fractional; a "u" would not match its type.
    GX_TABLE_RECORD(Struct_Ninjastrengthconfig, "ninjastrengthconfig", "uf")
    GX_TABLE_COLUMN(0, uint32_t, m_id)
    GX_TABLE_COLUMN(1, float, m_addrate)
};

#endif
