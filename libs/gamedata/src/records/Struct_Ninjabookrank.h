#ifndef LIBS_GAMEDATA_SRC_RECORDS_STRUCT_NINJABOOKRANK_H
#define LIBS_GAMEDATA_SRC_RECORDS_STRUCT_NINJABOOKRANK_H

#include "libs/gamedata/src/TableRecord.h"

// One ninja place of the collection book; its two ninjas count as one.
struct Struct_Ninjabookrank {
    GX_TABLE_RECORD(Struct_Ninjabookrank, "ninjabookrank", "usuu")
    GX_TABLE_COLUMN(0, uint32_t, m_id)
    GX_TABLE_COLUMN(1, std::string, m_text1)
    GX_TABLE_COLUMN(2, uint32_t, m_ninjaid)
    GX_TABLE_COLUMN(3, uint32_t, m_pairid)
};

#endif
