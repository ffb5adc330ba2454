/*
 * Typed row for what a reincarnation costs, found by a computed id.
 */
#ifndef LIBS_GAMEDATA_SRC_RECORDS_STRUCT_NEWLIFECONFIG_H
#define LIBS_GAMEDATA_SRC_RECORDS_STRUCT_NEWLIFECONFIG_H

#include "libs/gamedata/src/TableRecord.h"

// Costs of one reincarnation; id quality + 5 x (target level - 1).
struct Struct_Newlifeconfig {
    // Quality 3 going to level 2 reads id 3 + 5 x 1 = 8.
    GX_TABLE_RECORD(Struct_Newlifeconfig, "newlifeconfig", "uuuuu")
    GX_TABLE_COLUMN(0, uint32_t, m_id)
    GX_TABLE_COLUMN(1, uint32_t, m_para1)
    GX_TABLE_COLUMN(2, uint32_t, m_para2)
    GX_TABLE_COLUMN(3, uint32_t, m_needball)
    GX_TABLE_COLUMN(4, uint32_t, m_cardcost)
};

#endif
