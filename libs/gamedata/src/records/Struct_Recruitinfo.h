/*
 * Row layout of a recruit kind, ending in five separate text columns.
 */
#ifndef LIBS_GAMEDATA_SRC_RECORDS_STRUCT_RECRUITINFO_H
#define LIBS_GAMEDATA_SRC_RECORDS_STRUCT_RECRUITINFO_H

#include "libs/gamedata/src/TableRecord.h"

// Description lines of one recruit kind of the store.
struct Struct_Recruitinfo {
    // The lines fill columns 5 to 9. The "u" of column 4 splits them from the earlier text in
    // column 3, so the texts are not one run.
    GX_TABLE_RECORD(Struct_Recruitinfo, "recruitinfo", "uuususssss")
    GX_TABLE_COLUMN(0, uint32_t, m_id)
    GX_TABLE_COLUMN(1, uint32_t, m_para1)
    GX_TABLE_COLUMN(2, uint32_t, m_para2)
    GX_TABLE_COLUMN(3, std::string, m_text3)
    GX_TABLE_COLUMN(4, uint32_t, m_para4)
    GX_TABLE_COLUMN(5, std::string, m_line1)
    GX_TABLE_COLUMN(6, std::string, m_line2)
    GX_TABLE_COLUMN(7, std::string, m_line3)
    GX_TABLE_COLUMN(8, std::string, m_line4)
    GX_TABLE_COLUMN(9, std::string, m_line5)
};

#endif
