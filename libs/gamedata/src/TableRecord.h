#ifndef LIBS_GAMEDATA_SRC_TABLERECORD_H
#define LIBS_GAMEDATA_SRC_TABLERECORD_H

#include "libs/gamedata/src/CZipFTable.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

// How a table record is declared: the table name and column-type string
// first, then one member per column with its 0-based column index.
//
//   struct Struct_Dropinfo {
//       GX_TABLE_RECORD(Struct_Dropinfo, "dropinfo", "us")
//       GX_TABLE_COLUMN(0, uint32_t, m_id)
//       GX_TABLE_COLUMN(1, std::string, m_desc)
//   };
//
// Each member's type must be the one its letter stands for ('u' uint32_t,
// 'i' int32_t, 'k' uint32_t or int32_t, 'f' float, 'h' 16 bits, 'c' 8 bits,
// 'b' and 'l' 64 bits, 's' std::string); a member of the wrong type, an index
// given twice, an index beyond the type string, a letter without its member,
// or members declared out of column order fail to compile (one member a
// line). Letters the decoder does not know take no member.
// The string table, whose file name carries a language code, uses
// GX_LANGUAGE_TABLE_RECORD instead of GX_TABLE_RECORD.
namespace tablerecord {

constexpr bool isKnownLetter(char letter)
{
    return CZipFTable::GetColumnWidth(letter) != 0;
}

template <char Letter, typename Member>
struct ColumnAccepts : std::false_type {};
template <> struct ColumnAccepts<'u', uint32_t> : std::true_type {};
template <> struct ColumnAccepts<'i', int32_t> : std::true_type {};
template <> struct ColumnAccepts<'k', uint32_t> : std::true_type {};
template <> struct ColumnAccepts<'k', int32_t> : std::true_type {};
template <> struct ColumnAccepts<'f', float> : std::true_type {};
template <> struct ColumnAccepts<'h', uint16_t> : std::true_type {};
template <> struct ColumnAccepts<'h', int16_t> : std::true_type {};
template <> struct ColumnAccepts<'c', uint8_t> : std::true_type {};
template <> struct ColumnAccepts<'c', int8_t> : std::true_type {};
template <> struct ColumnAccepts<'b', uint64_t> : std::true_type {};
template <> struct ColumnAccepts<'b', int64_t> : std::true_type {};
template <> struct ColumnAccepts<'l', uint64_t> : std::true_type {};
template <> struct ColumnAccepts<'l', int64_t> : std::true_type {};
template <> struct ColumnAccepts<'s', std::string> : std::true_type {};

template <unsigned N>
struct ColumnIndex {};

// Whether the record declares a member for column N.
template <typename Record, unsigned N, typename = void>
struct HasColumn : std::false_type {};
template <typename Record, unsigned N>
struct HasColumn<Record, N, decltype(void(Record::tableColumn(ColumnIndex<N>{})))> : std::true_type {};

// The source line that declares the member of column N, or -1 without one.
template <typename Record, unsigned N>
constexpr int columnLine()
{
    if constexpr (HasColumn<Record, N>::value) {
        return decltype(Record::tableColumnLine(ColumnIndex<N>{}))::value;
    } else {
        return -1;
    }
}

template <typename Record, unsigned... N>
constexpr bool columnsComplete(std::integer_sequence<unsigned, N...>)
{
    return ((HasColumn<Record, N>::value == isKnownLetter(Record::kTypeString[N])) && ...);
}

template <typename Record, unsigned... N>
constexpr bool columnsInOrder(std::integer_sequence<unsigned, N...>)
{
    const int lines[] = {columnLine<Record, N>()..., -1};
    int last = -1;
    for (int line : lines) {
        if (line < 0) {
            continue;
        }
        if (line <= last) {
            return false;
        }
        last = line;
    }
    return true;
}

// True when every known letter of the record's type string has its member.
template <typename Record>
constexpr bool columnsComplete()
{
    return columnsComplete<Record>(std::make_integer_sequence<unsigned, Record::kColumnCount>{});
}

// True when the members are declared in column order, one per line.
template <typename Record>
constexpr bool columnsInOrder()
{
    return columnsInOrder<Record>(std::make_integer_sequence<unsigned, Record::kColumnCount>{});
}

}  // namespace tablerecord

#define GX_TABLE_RECORD_WITH(Self, name, types, perLanguage)                                              \
    using TableRecordSelf = Self;                                                                         \
    static constexpr char kTableName[] = name;                                                            \
    static constexpr char kTypeString[] = types;                                                          \
    static constexpr unsigned kColumnCount = sizeof(types) - 1;                                           \
    static constexpr bool kPerLanguage = perLanguage;                                                     \
    static void checkTableColumns()                                                                       \
    {                                                                                                     \
        static_assert(tablerecord::columnsComplete<Self>(), "a column of " #Self " has no member");        \
        static_assert(tablerecord::columnsInOrder<Self>(), "the members of " #Self " are out of column order"); \
    }

#define GX_TABLE_RECORD(Self, name, types) GX_TABLE_RECORD_WITH(Self, name, types, false)
#define GX_LANGUAGE_TABLE_RECORD(Self, name, types) GX_TABLE_RECORD_WITH(Self, name, types, true)

#define GX_TABLE_COLUMN(n, Type, member)                                                                  \
    Type member{};                                                                                        \
    static_assert((n) < kColumnCount, "column " #n " of " #member " lies beyond the type string");        \
    static_assert(tablerecord::ColumnAccepts<kTypeString[(n) < kColumnCount ? (n) : 0], Type>::value,     \
                  "the type of " #member " does not match letter " #n " of the type string");             \
    static constexpr Type TableRecordSelf::*tableColumn(tablerecord::ColumnIndex<(n)>)                    \
    {                                                                                                     \
        return &TableRecordSelf::member;                                                                  \
    }                                                                                                     \
    static std::integral_constant<int, __LINE__> tableColumnLine(tablerecord::ColumnIndex<(n)>);

#endif
