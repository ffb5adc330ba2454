/*
 * Row layout of a lottery step, five unsigned columns wide.
 */
#ifndef LIBS_GAMEDATA_SRC_RECORDS_STRUCT_WEALTHACTIVITY_H
#define LIBS_GAMEDATA_SRC_RECORDS_STRUCT_WEALTHACTIVITY_H

#include "libs/gamedata/src/TableRecord.h"

// One step of the stake-and-award lottery.
struct Struct_Wealthactivity {
    // Stake and award stand next to each other in columns 2 and 3.
    GX_TABLE_RECORD(Struct_Wealthactivity, "wealthactivity", "uuuuu")
    GX_TABLE_COLUMN(0, uint32_t, m_id)
    GX_TABLE_COLUMN(1, uint32_t, m_para1)
    GX_TABLE_COLUMN(2, uint32_t, m_stake)
    GX_TABLE_COLUMN(3, uint32_t, m_award)
    GX_TABLE_COLUMN(4, uint32_t, m_para4)
};

#endif
