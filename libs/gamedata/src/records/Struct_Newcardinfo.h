#ifndef LIBS_GAMEDATA_SRC_RECORDS_STRUCT_NEWCARDINFO_H
#define LIBS_GAMEDATA_SRC_RECORDS_STRUCT_NEWCARDINFO_H

#include "libs/gamedata/src/TableRecord.h"

// The texts of a battle-team slot not open yet (id = slot index + 1).
struct Struct_Newcardinfo {
    GX_TABLE_RECORD(Struct_Newcardinfo, "newcardinfo", "usssss")
    GX_TABLE_COLUMN(0, uint32_t, m_id)
    GX_TABLE_COLUMN(1, std::string, m_text1)
    GX_TABLE_COLUMN(2, std::string, m_text2)
    GX_TABLE_COLUMN(3, std::string, m_text3)
    GX_TABLE_COLUMN(4, std::string, m_text4)
    GX_TABLE_COLUMN(5, std::string, m_text5)
};

#endif
