/*
 * Typed row that pairs two whole-number columns with eight float factors, found by a computed id.
 */
#ifndef LIBS_GAMEDATA_SRC_RECORDS_STRUCT_NEWLIFEPROP_H
#define LIBS_GAMEDATA_SRC_RECORDS_STRUCT_NEWLIFEPROP_H

#include "libs/gamedata/src/TableRecord.h"

// Growth factors of a reincarnated ninja; id quality + 5 x (level - 1).
struct Struct_Newlifeprop {
    // Quality 2 at level 3 reads id 2 + 5 x 2 = 12. Each "f" of the type string stands for a float
    // column.
    GX_TABLE_RECORD(Struct_Newlifeprop, "newlifeprop", "uuffffffff")
    GX_TABLE_COLUMN(0, uint32_t, m_id)
    GX_TABLE_COLUMN(1, uint32_t, m_para1)
    GX_TABLE_COLUMN(2, float, m_para2)
    GX_TABLE_COLUMN(3, float, m_baseadd)
    GX_TABLE_COLUMN(4, float, m_growadd)
    GX_TABLE_COLUMN(5, float, m_restrainadd)
    GX_TABLE_COLUMN(6, float, m_skilltriggeradd)
    GX_TABLE_COLUMN(7, float, m_expadd)
    GX_TABLE_COLUMN(8, float, m_eatexpadd)
    GX_TABLE_COLUMN(9, float, m_silveradd)
};

#endif
