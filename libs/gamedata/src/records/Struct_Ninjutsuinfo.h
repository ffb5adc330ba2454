/*
 * Row layout of a ninjutsu, the widest record here, with its numbers in the middle and its
 * description and icon at the end.
 */
#ifndef LIBS_GAMEDATA_SRC_RECORDS_STRUCT_NINJUTSUINFO_H
#define LIBS_GAMEDATA_SRC_RECORDS_STRUCT_NINJUTSUINFO_H

#include "libs/gamedata/src/TableRecord.h"

// One ninjutsu definition.
struct Struct_Ninjutsuinfo {
    // Twenty-eight letters for columns 0 to 27. Texts stand at 1, 6, 8, 26 and 27, and the single
    // float at 3; the long run of "u" covers columns 9 to 25, from m_attack past m_attackgrow in
    // column 17. Count positions in that run before changing it.
    GX_TABLE_RECORD(Struct_Ninjutsuinfo, "ninjutsuinfo", "usufuususuuuuuuuuuuuuuuuuuss")
    GX_TABLE_COLUMN(0, uint32_t, m_id)
    GX_TABLE_COLUMN(1, std::string, m_name)
    GX_TABLE_COLUMN(2, uint32_t, m_para2)
    GX_TABLE_COLUMN(3, float, m_para3)
    GX_TABLE_COLUMN(4, uint32_t, m_quality)
    GX_TABLE_COLUMN(5, uint32_t, m_level)
    GX_TABLE_COLUMN(6, std::string, m_effect)
    GX_TABLE_COLUMN(7, uint32_t, m_para7)
    GX_TABLE_COLUMN(8, std::string, m_text8)
    GX_TABLE_COLUMN(9, uint32_t, m_attack)
    GX_TABLE_COLUMN(10, uint32_t, m_para10)
    GX_TABLE_COLUMN(11, uint32_t, m_para11)
    GX_TABLE_COLUMN(12, uint32_t, m_para12)
    GX_TABLE_COLUMN(13, uint32_t, m_para13)
    GX_TABLE_COLUMN(14, uint32_t, m_para14)
    GX_TABLE_COLUMN(15, uint32_t, m_para15)
    GX_TABLE_COLUMN(16, uint32_t, m_para16)
    GX_TABLE_COLUMN(17, uint32_t, m_attackgrow)
    GX_TABLE_COLUMN(18, uint32_t, m_para18)
    GX_TABLE_COLUMN(19, uint32_t, m_para19)
    GX_TABLE_COLUMN(20, uint32_t, m_para20)
    GX_TABLE_COLUMN(21, uint32_t, m_para21)
    GX_TABLE_COLUMN(22, uint32_t, m_para22)
    GX_TABLE_COLUMN(23, uint32_t, m_para23)
    GX_TABLE_COLUMN(24, uint32_t, m_para24)
    GX_TABLE_COLUMN(25, uint32_t, m_para25)
    GX_TABLE_COLUMN(26, std::string, m_desc)
    GX_TABLE_COLUMN(27, std::string, m_icon)
};

#endif
