/*
 * Supplies the table tests with record types whose type strings each cover a particular column
 * layout, and with a helper that turns a fixture's name into a path. A column macro's index is the
 * position of its letter in the type string, so letters, indexes and member types have to change
 * together.
 */
#ifndef TESTS_LIBS_GAMEDATA_TABLETESTRECORDS_H
#define TESTS_LIBS_GAMEDATA_TABLETESTRECORDS_H

#include "libs/gamedata/src/TableRecord.h"

#include <cstdlib>
#include <string>

namespace tabletest {

inline std::string fixture(const std::string& name)
{
    // Without the variable the path falls back to the current folder: "a.dbf" becomes "./a.dbf".
    const char* folder = std::getenv("VELMORA_FIXTURES");
    return std::string(folder ? folder : ".") + "/" + name;
}

// One member of every letter.
struct AllTypes {
    GX_TABLE_RECORD(AllTypes, "alltypes", "uikfhcbls")
    GX_TABLE_COLUMN(0, uint32_t, m_id)
    GX_TABLE_COLUMN(1, int32_t, m_signed)
    GX_TABLE_COLUMN(2, uint32_t, m_k)
    GX_TABLE_COLUMN(3, float, m_float)
    GX_TABLE_COLUMN(4, int16_t, m_short)
    GX_TABLE_COLUMN(5, int8_t, m_byte)
    GX_TABLE_COLUMN(6, uint64_t, m_big)
    GX_TABLE_COLUMN(7, int64_t, m_long)
    GX_TABLE_COLUMN(8, std::string, m_text)
};

struct Text {
    GX_TABLE_RECORD(Text, "text", "us")
    GX_TABLE_COLUMN(0, uint32_t, m_id)
    GX_TABLE_COLUMN(1, std::string, m_text)
};

struct ThreeNumbers {
    GX_TABLE_RECORD(ThreeNumbers, "three", "uuu")
    GX_TABLE_COLUMN(0, uint32_t, m_id)
    GX_TABLE_COLUMN(1, uint32_t, m_a)
    GX_TABLE_COLUMN(2, uint32_t, m_b)
};

// 'x' is no column letter: it takes no member and no bytes.
struct UnknownLetter {
    // The text's index is 2 and not 1, because 'x' still takes up a position in the string
    // although it has no member.
    GX_TABLE_RECORD(UnknownLetter, "unknown", "uxs")
    GX_TABLE_COLUMN(0, uint32_t, m_id)
    GX_TABLE_COLUMN(2, std::string, m_text)
};

// A source of per-language string tables: one text per language column.
struct Languages {
    GX_TABLE_RECORD(Languages, "Test_String_Source", "usssu")
    GX_TABLE_COLUMN(0, uint32_t, m_id)
    GX_TABLE_COLUMN(1, std::string, m_en)
    GX_TABLE_COLUMN(2, std::string, m_fr)
    GX_TABLE_COLUMN(3, std::string, m_de)
    GX_TABLE_COLUMN(4, uint32_t, m_after)
};

}  // namespace tabletest

#endif
