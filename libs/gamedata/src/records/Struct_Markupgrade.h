/*
 * Describes one row of the markupgrade table, made up of five unsigned columns.
 */
#ifndef LIBS_GAMEDATA_SRC_RECORDS_STRUCT_MARKUPGRADE_H
#define LIBS_GAMEDATA_SRC_RECORDS_STRUCT_MARKUPGRADE_H

#include "libs/gamedata/src/TableRecord.h"

// Experience and silver of one mark card level.
struct Struct_Markupgrade {
    // The type string and the column lines must agree, with one "u" for each uint32_t.
    GX_TABLE_RECORD(Struct_Markupgrade, "markupgrade", "uuuuu")
    GX_TABLE_COLUMN(0, uint32_t, m_id)
    GX_TABLE_COLUMN(1, uint32_t, m_needexp)
    GX_TABLE_COLUMN(2, uint32_t, m_eatexp)
    GX_TABLE_COLUMN(3, uint32_t, m_needsilver)
    GX_TABLE_COLUMN(4, uint32_t, m_para4)
};

#endif
