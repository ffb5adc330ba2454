/*
 * Describes a row of the firstpurchase table as an id and three groups of one integer and two
 * texts.
 */
#ifndef LIBS_GAMEDATA_SRC_RECORDS_STRUCT_FIRSTPURCHASE_H
#define LIBS_GAMEDATA_SRC_RECORDS_STRUCT_FIRSTPURCHASE_H

#include "libs/gamedata/src/TableRecord.h"

// First-purchase offers; loaded but read by nothing.
struct Struct_Firstpurchase {
    // The groups start at columns 1, 4 and 7. The number in a member's name is its column index,
    // so m_text5 is column 5.
    GX_TABLE_RECORD(Struct_Firstpurchase, "firstpurchase", "uussussuss")
    GX_TABLE_COLUMN(0, uint32_t, m_id)
    GX_TABLE_COLUMN(1, uint32_t, m_para1)
    GX_TABLE_COLUMN(2, std::string, m_text2)
    GX_TABLE_COLUMN(3, std::string, m_text3)
    GX_TABLE_COLUMN(4, uint32_t, m_para4)
    GX_TABLE_COLUMN(5, std::string, m_text5)
    GX_TABLE_COLUMN(6, std::string, m_text6)
    GX_TABLE_COLUMN(7, uint32_t, m_para7)
    GX_TABLE_COLUMN(8, std::string, m_text8)
    GX_TABLE_COLUMN(9, std::string, m_text9)
};

#endif
