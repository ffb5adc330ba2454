// Record declarations that must not compile, one per RECORD_CASE; case 0
// is the well-formed form and must compile.
#include "libs/gamedata/src/TableRecord.h"

struct Record {
    GX_TABLE_RECORD(Record, "record", "usf")
#if RECORD_CASE == 0
    GX_TABLE_COLUMN(0, uint32_t, m_id)
    GX_TABLE_COLUMN(1, std::string, m_text)
    GX_TABLE_COLUMN(2, float, m_value)
#elif RECORD_CASE == 1  // a member missing
    GX_TABLE_COLUMN(0, uint32_t, m_id)
    GX_TABLE_COLUMN(1, std::string, m_text)
#elif RECORD_CASE == 2  // a member of the wrong type
    GX_TABLE_COLUMN(0, uint32_t, m_id)
    GX_TABLE_COLUMN(1, std::string, m_text)
    GX_TABLE_COLUMN(2, uint32_t, m_value)
#elif RECORD_CASE == 3  // members out of order
    GX_TABLE_COLUMN(0, uint32_t, m_id)
    GX_TABLE_COLUMN(2, float, m_value)
    GX_TABLE_COLUMN(1, std::string, m_text)
#elif RECORD_CASE == 4  // an index given twice
    GX_TABLE_COLUMN(0, uint32_t, m_id)
    GX_TABLE_COLUMN(1, std::string, m_text)
    GX_TABLE_COLUMN(1, std::string, m_other)
    GX_TABLE_COLUMN(2, float, m_value)
#elif RECORD_CASE == 5  // an index beyond the type string
    GX_TABLE_COLUMN(0, uint32_t, m_id)
    GX_TABLE_COLUMN(1, std::string, m_text)
    GX_TABLE_COLUMN(2, float, m_value)
    GX_TABLE_COLUMN(3, float, m_extra)
#endif
};
