/*
 * Checks CZipFTable by opening small generated tables and comparing raw row bytes and texts with
 * known values. A test opens a table, fetches a row by id or by position into a char buffer, then
 * passes the offset and length found in that row to ReadString. The parameterised cases do this
 * for a file on disk and for an entry of a pack, which is reached through the shared pointer
 * s_tableZipReader; it must be set before OpenFile and cleared afterwards. The plain tests cover
 * refused headers, 32-bit offsets, buffer sizes, column widths and translated text tables.
 */
#include "libs/gamedata/src/CZipFTable.h"
#include "libs/gamedata/src/TableZipArchive.h"
#include "libs/io/src/ZipPacket.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Without VELMORA_FIXTURES the name is resolved against the current directory.
std::string fixture(const std::string& name)
{
    const char* folder = std::getenv("VELMORA_FIXTURES");
    return std::string(folder ? folder : ".") + "/" + name;
}

// Copies through memcpy because row fields are packed without padding and may sit at odd
// addresses. The bytes are taken in host order, so the expected values hold on a little-endian
// machine.
uint32_t u32(const char* p)
{
    uint32_t value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

uint16_t u16(const char* p)
{
    uint16_t value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

// Every table test runs once on loose files and once through the table pack.
class ZipFTableTest : public testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        // In the loose run the pointer is left alone, so the same test body then works on plain
        // disk paths.
        if (GetParam()) {
            s_tableZipReader = ConstructZipPacket(fixture("tables.bin").c_str());
        }
    }
    void TearDown() override
    {
        DestroyZipPacket(s_tableZipReader);
        // Resetting the shared pointer keeps a later loose run or plain TEST from being handed a
        // reader that has been destroyed.
        s_tableZipReader = nullptr;
    }
    // The path of a fixture table, as the pack or the disk knows it.
    std::string path(const std::string& name) const
    {
        return GetParam() ? "tables/" + name + ".dbf" : fixture(name + ".dbf");
    }

    CZipFTable table;
};

TEST_P(ZipFTableTest, OpensTheHeaderTypeStringAndIdIndex)
{
    ASSERT_EQ(table.OpenFile(path("example").c_str()), 1);
    EXPECT_EQ(table.IsFileOpen(), 1);
    EXPECT_EQ(table.GetFileSize(), 79);
    EXPECT_EQ(table.GetRowCount(), 2u);
    EXPECT_EQ(table.GetColumnCount(), 2u);
    EXPECT_EQ(table.GetRowSize(), 10u);
    EXPECT_STREQ(table.GetTypeString(), "us");
    EXPECT_EQ(table.GetHeaderWord(CZipFTable::kWordMagic), CZipFTable::kMagic);

    char row[10];
    ASSERT_EQ(table.LoadEntryById(3, row), 1);
    EXPECT_EQ(u32(row), 3u);
    // Row 1 has an empty text, yet its offset is real: the pool starts at 75 and "ab" with its
    // zero byte takes three bytes, giving 78.
    EXPECT_EQ(u32(row + 4), 78u);
    EXPECT_EQ(u16(row + 8), 0u);
    // The stored ids are 1 and 3, so these probes fall below, between and above them, plus the
    // largest unsigned value.
    for (unsigned id : {0u, 2u, 4u, 0xFFFFFFFFu}) {
        EXPECT_EQ(table.LoadEntryById(id, row), 0) << id;
    }

    ASSERT_EQ(table.LoadEntryBySN(0, row), 1);
    EXPECT_EQ(u32(row), 1u);
    std::string text = "unchanged";
    ASSERT_EQ(table.ReadString(u32(row + 4), u16(row + 8), text), 1);
    EXPECT_EQ(text, "ab");
    // Positions count from zero, so with two rows position 2 is the first one refused.
    EXPECT_EQ(table.LoadEntryBySN(2, row), 0);
    EXPECT_EQ(table.LoadEntryBySN(0xFFFFFFFFu, row), 0);

    EXPECT_EQ(table.Close(), 1);
    EXPECT_EQ(table.IsFileOpen(), 0);
    // Close gives up the file but not the header: the row count can still be read while row loads
    // fail.
    EXPECT_EQ(table.GetRowCount(), 2u);
    EXPECT_EQ(table.LoadEntryBySN(0, row), 0);
}

// ReadString checks the range before it looks at the length, so an empty text passes inside the
// file and fails past its end. In both cases the caller's string keeps its old content. Offset
// 0xFFFFFFFF plus a length would wrap to a small number in 32 bits and seem to lie inside the
// file.
TEST_P(ZipFTableTest, TextsMustLieInsideTheFile)
{
    ASSERT_EQ(table.OpenFile(path("texts").c_str()), 1);
    char row[10];
    std::string text = "unchanged";
    ASSERT_EQ(table.LoadEntryById(2, row), 1);
    EXPECT_EQ(table.ReadString(u32(row + 4), u16(row + 8), text), 1);  // length 0
    EXPECT_EQ(text, "unchanged");
    ASSERT_EQ(table.LoadEntryById(5, row), 1);
    EXPECT_EQ(table.ReadString(u32(row + 4), u16(row + 8), text), 0);  // length 0, past the end
    EXPECT_EQ(text, "unchanged");
    ASSERT_EQ(table.LoadEntryById(3, row), 1);
    EXPECT_EQ(u32(row + 4), 0xFFFFFFFFu);
    EXPECT_EQ(table.ReadString(u32(row + 4), u16(row + 8), text), 0);  // no 32-bit wrap
    EXPECT_EQ(text, "unchanged");
    ASSERT_EQ(table.LoadEntryById(4, row), 1);
    EXPECT_EQ(table.ReadString(u32(row + 4), u16(row + 8), text), 1);
    EXPECT_EQ(text, "\xE6\x97\xA5 \"quoted\"\tand\\n");
}

TEST_P(ZipFTableTest, TextEndingAtTheEndOfTheFileIsRead)
{
    // The pool is exactly three bytes long, so length 3 ends on the last byte and is accepted,
    // while length 4 is one too many. The stored length decides what is returned, which is why the
    // zero byte is part of the text.
    ASSERT_EQ(table.OpenFile(path("textend").c_str()), 1);
    const unsigned pool = table.GetHeaderWord(CZipFTable::kWordPoolOffset);
    ASSERT_EQ(pool + 3, static_cast<unsigned>(table.GetFileSize()));
    std::string text;
    EXPECT_EQ(table.ReadString(pool, 3, text), 1);
    EXPECT_EQ(text, std::string("ab\0", 3));
    text = "unchanged";
    EXPECT_EQ(table.ReadString(pool, 4, text), 0);
    EXPECT_EQ(text, "unchanged");
}

TEST_P(ZipFTableTest, MissingFileGivesZero)
{
    EXPECT_EQ(table.OpenFile(path("absent").c_str()), 0);
    EXPECT_EQ(table.OpenFile(nullptr), 0);
    EXPECT_EQ(table.IsFileOpen(), 0);
}

TEST_P(ZipFTableTest, EmptyTableOpensWithoutIndex)
{
    ASSERT_EQ(table.OpenFile(path("empty").c_str()), 1);
    EXPECT_EQ(table.GetRowCount(), 0u);
    char row[10];
    EXPECT_EQ(table.LoadEntryById(0, row), 0);
    EXPECT_EQ(table.LoadEntryBySN(0, row), 0);
}

TEST_P(ZipFTableTest, RowPartlyBeyondTheEndReadsZerosThere)
{
    ASSERT_EQ(table.OpenFile(path("partialrow").c_str()), 1);
    char row[12];
    // The 0x55 filler tells written zeros from untouched bytes: the last word has 04 03 from the
    // file followed by two zero bytes, hence 0x0304. If the tail were left alone it would read
    // 0x55550304.
    std::memset(row, 0x55, sizeof row);
    ASSERT_EQ(table.LoadEntryBySN(1, row), 1);
    EXPECT_EQ(u32(row), 4u);
    EXPECT_EQ(u32(row + 4), 5u);
    EXPECT_EQ(u32(row + 8), 0x0304u);
}

INSTANTIATE_TEST_SUITE_P(LooseAndPacked, ZipFTableTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Packed" : "Loose"; });

// Refused files: nothing stays held and the header of the last good file stays.
TEST(ZipFTableOpenTest, RefusesHeadersThatPointOutsideTheFile)
{
    CZipFTable table;
    // The same object is used throughout, so the two rows and "us" seen after each refusal can
    // come only from this first successful open. A failed OpenFile therefore drops the file held
    // before it but does not overwrite the header.
    ASSERT_EQ(table.OpenFile(fixture("example.dbf").c_str()), 1);
    for (const char* name : {"shortheader", "indexwrap", "indexbeyond", "typewrap", "typebeyond"}) {
        EXPECT_EQ(table.OpenFile(fixture(std::string(name) + ".dbf").c_str()), 0) << name;
        EXPECT_EQ(table.IsFileOpen(), 0) << name;
        EXPECT_EQ(table.GetRowCount(), 2u) << name;
        EXPECT_STREQ(table.GetTypeString(), "us") << name;
    }
    s_tableZipReader = ConstructZipPacket(fixture("tables.bin").c_str());
    EXPECT_EQ(table.OpenFile("tables/shortheader.dbf"), 0);
    DestroyZipPacket(s_tableZipReader);
    s_tableZipReader = nullptr;
}

TEST(ZipFTableOpenTest, RowOffsetsDoNotWrapAt32Bits)
{
    CZipFTable table;
    ASSERT_EQ(table.OpenFile(fixture("rowwrap.dbf").c_str()), 1);
    EXPECT_EQ(table.GetRowSize(), 0x80000000u);
    char row[4] = {1, 1, 1, 1};
    // The size argument limits the copy to four bytes; a whole row here would be 2 GB. The row
    // offset needs 64 bits, because 2 * 0x80000000 is 0 in 32 bits and row 2 would then return the
    // 10 of row 0.
    ASSERT_EQ(table.LoadEntryBySN(0, row, sizeof row), 1);
    EXPECT_EQ(u32(row), 10u);
    // Row 2 lies 2^32 bytes past row 0: beyond the file, so zeros.
    ASSERT_EQ(table.LoadEntryBySN(2, row, sizeof row), 1);
    EXPECT_EQ(u32(row), 0u);
    // Id 30 is found although its row lies beyond the file, so the load reports success and
    // delivers zeros, just as a load by position does.
    ASSERT_EQ(table.LoadEntryById(30, row, sizeof row), 1);
    EXPECT_EQ(u32(row), 0u);
}

TEST(ZipFTableOpenTest, ShortRowsAreCutOrPaddedToTheBuffer)
{
    CZipFTable table;
    ASSERT_EQ(table.OpenFile(fixture("shortrow.dbf").c_str()), 1);
    EXPECT_EQ(table.GetRowSize(), 6u);
    char row[12];
    std::memset(row, 0x55, sizeof row);
    ASSERT_EQ(table.LoadEntryBySN(0, row, sizeof row), 1);
    EXPECT_EQ(u32(row), 1u);
    EXPECT_EQ(u16(row + 4), 2u);
    // Past the row size the buffer is zero-filled, not left as it was.
    EXPECT_EQ(u16(row + 6), 0u);
    EXPECT_EQ(u32(row + 8), 0u);
    char cut[2];
    // A buffer smaller than the row is no error: it receives the first two bytes of the id, 01 00,
    // and the rest of the row is dropped.
    ASSERT_EQ(table.LoadEntryBySN(0, cut, sizeof cut), 1);
    EXPECT_EQ(u16(cut), 1u);
}

TEST(ZipFTableOpenTest, DuplicateIdsStayInTheIndex)
{
    CZipFTable table;
    ASSERT_EQ(table.OpenFile(fixture("dupids.dbf").c_str()), 1);
    ASSERT_EQ(table.GetRowCount(), 3u);
    char row[8];
    // Row 0 holds id 2 with -7 and the last row holds 2 in its second field. Getting 1 for id 5
    // below thus shows that the lookup settles on the earlier of the equal ids.
    ASSERT_EQ(table.LoadEntryBySN(0, row), 1);
    EXPECT_EQ(u32(row), 2u);
    EXPECT_EQ(static_cast<int32_t>(u32(row + 4)), -7);
    ASSERT_EQ(table.LoadEntryBySN(2, row), 1);
    EXPECT_EQ(u32(row + 4), 2u);
    ASSERT_EQ(table.LoadEntryById(5, row), 1);
    EXPECT_EQ(u32(row + 4), 1u);  // the first of the two
}

TEST(ZipFTableColumnTest, EveryTypeLetterHasItsWidth)
{
    struct Case {
        char letter;
        unsigned width;
    };
    const Case cases[] = {{'u', 4}, {'i', 4}, {'k', 4}, {'f', 4}, {'h', 2}, {'c', 1},
                          {'b', 8}, {'l', 8}, {'s', 6}, {'x', 0}, {'U', 0}, {'\0', 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(CZipFTable::GetColumnWidth(c.letter), c.width) << c.letter;
    }
    // Four 4-byte columns make 16, then 2 + 1 + 8 + 8 + 6 gives 41. An unknown letter adds nothing
    // and does not stop the sum, so "uxs" is 4 + 0 + 6. A string column takes 6 bytes: a 32-bit
    // offset and a 16-bit length.
    EXPECT_EQ(CZipFTable::GetDecodeWidth("uikfhcbls"), 41u);
    EXPECT_EQ(CZipFTable::GetDecodeWidth("uxs"), 10u);
    EXPECT_EQ(CZipFTable::GetDecodeWidth(nullptr), 0u);
}

TEST(ZipFTableColumnTest, RowOfEveryTypeHoldsItsValuesLittleEndian)
{
    CZipFTable table;
    ASSERT_EQ(table.OpenFile(fixture("alltypes.dbf").c_str()), 1);
    ASSERT_EQ(table.GetRowSize(), CZipFTable::GetDecodeWidth(table.GetTypeString()));
    std::vector<char> row(table.GetRowSize());
    // The id is above the signed 32-bit maximum, so this lookup works only if ids are compared as
    // unsigned.
    ASSERT_EQ(table.LoadEntryById(4000000000u, row.data()), 1);
    const char* p = row.data();
    EXPECT_EQ(u32(p), 4000000000u);
    EXPECT_EQ(static_cast<int32_t>(u32(p + 4)), -2);
    EXPECT_EQ(u32(p + 8), 7u);
    float f;
    std::memcpy(&f, p + 12, 4);
    EXPECT_EQ(f, 1.5f);
    EXPECT_EQ(static_cast<int16_t>(u16(p + 16)), -3);
    EXPECT_EQ(static_cast<int8_t>(p[18]), -4);
    uint64_t b, l;
    // The columns follow each other without alignment: after the one-byte value at 18 the 64-bit
    // ones start at 19 and 27, and the string reference at 35.
    std::memcpy(&b, p + 19, 8);
    std::memcpy(&l, p + 27, 8);
    EXPECT_EQ(b, 0x1122334455667788ull);
    EXPECT_EQ(l, ~0ull);
    std::string text;
    ASSERT_EQ(table.ReadString(u32(p + 35), u16(p + 39), text), 1);
    EXPECT_EQ(text, "text");
}

TEST(ZipFTableStringsTest, EachLanguageFallsBackToTheFirstText)
{
    struct Case {
        const char* code;
        const char* first;
    };
    const Case cases[] = {{"en", "Hello"}, {"fr", "Bonjour"}, {"de", "Hello"}, {"it", "Ciao"},
                          {"zh", "\xE4\xBD\xA0\xE5\xA5\xBD"}, {"ru", "Privet"}};
    s_tableZipReader = ConstructZipPacket(fixture("tables.bin").c_str());
    // Id 1 is translated for some languages, and German shows the English text instead; id 2 has
    // English text alone. Both texts come from the single file opened for that language, so the
    // fallback is already stored in the table and the reader makes no language choice.
    for (const Case& c : cases) {
        CZipFTable table;
        ASSERT_EQ(table.OpenFile((std::string("tables/Struct_String_Menu_") + c.code + ".dbf").c_str()), 1) << c.code;
        EXPECT_STREQ(table.GetTypeString(), "us");
        char row[10];
        std::string text;
        ASSERT_EQ(table.LoadEntryById(1, row), 1);
        ASSERT_EQ(table.ReadString(u32(row + 4), u16(row + 8), text), 1);
        EXPECT_EQ(text, c.first) << c.code;
        ASSERT_EQ(table.LoadEntryById(2, row), 1);
        ASSERT_EQ(table.ReadString(u32(row + 4), u16(row + 8), text), 1);
        EXPECT_EQ(text, "Only English") << c.code;
    }
    DestroyZipPacket(s_tableZipReader);
    s_tableZipReader = nullptr;
}

}  // namespace
