/*
 * Describes a row of the markmerge table as an id and a text, then eight fragment numbers and
 * eight texts.
 */
#ifndef LIBS_GAMEDATA_SRC_RECORDS_STRUCT_MARKMERGE_H
#define LIBS_GAMEDATA_SRC_RECORDS_STRUCT_MARKMERGE_H

#include "libs/gamedata/src/TableRecord.h"

// One mergeable mark and the fragments it needs (non-zero ones first).
struct Struct_Markmerge {
    // Fragment n is column n + 1, so m_fragment1 is column 2 and m_fragment8 column 9; the texts
    // fill columns 10 to 17. That non-zero fragments come first is a property of the data, which
    // the compile-time checks cannot enforce.
    GX_TABLE_RECORD(Struct_Markmerge, "markmerge", "usuuuuuuuussssssss")
    GX_TABLE_COLUMN(0, uint32_t, m_id)
    GX_TABLE_COLUMN(1, std::string, m_text1)
    GX_TABLE_COLUMN(2, uint32_t, m_fragment1)
    GX_TABLE_COLUMN(3, uint32_t, m_fragment2)
    GX_TABLE_COLUMN(4, uint32_t, m_fragment3)
    GX_TABLE_COLUMN(5, uint32_t, m_fragment4)
    GX_TABLE_COLUMN(6, uint32_t, m_fragment5)
    GX_TABLE_COLUMN(7, uint32_t, m_fragment6)
    GX_TABLE_COLUMN(8, uint32_t, m_fragment7)
    GX_TABLE_COLUMN(9, uint32_t, m_fragment8)
    GX_TABLE_COLUMN(10, std::string, m_text10)
    GX_TABLE_COLUMN(11, std::string, m_text11)
    GX_TABLE_COLUMN(12, std::string, m_text12)
    GX_TABLE_COLUMN(13, std::string, m_text13)
    GX_TABLE_COLUMN(14, std::string, m_text14)
    GX_TABLE_COLUMN(15, std::string, m_text15)
    GX_TABLE_COLUMN(16, std::string, m_text16)
    GX_TABLE_COLUMN(17, std::string, m_text17)
};

#endif
