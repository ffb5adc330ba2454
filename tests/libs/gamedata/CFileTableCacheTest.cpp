/*
 * Loads small table files into CFileTableCache and checks decoding, lookups, load flags and
 * refusals. A load decodes rows by the column letters of the record type and stores them under
 * their id; they are then found by id or by ordinal, the position counted from 0. Whether a load
 * reads anything depends on the flags and on the rows already held, so the order of loads within a
 * test matters. The last tests install a global zip reader, from which tables without a path are
 * opened.
 */
#include "libs/gamedata/src/CFileTableCache.h"
#include "libs/gamedata/src/TableZipArchive.h"
#include "libs/gamedata/src/records/Struct_Ninjiasoulconfig.h"
#include "libs/gamedata/src/records/Struct_String_Menu.h"
#include "libs/io/src/ZipPacket.h"
#include "tests/libs/gamedata/TableTestRecords.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using tabletest::fixture;
using Soul = Struct_Ninjiasoulconfig;

int load(CTableCache<Soul>& table, const std::string& name, LOAD_FLAG flags = 0)
{
    return table.LoadData(fixture(name + ".dbf").c_str(), flags, MULTILANG_EN);
}

// The marker keeps a missing record apart from one whose icon is empty.
std::string icon(const CTableCache<Soul>& table, int id)
{
    Soul record;
    return table.GetEntry(id, &record) ? record.m_icon : "<none>";
}

TEST(FileTableCacheTest, DecodesEveryColumnLetter)
{
    CFileTableCache<tabletest::AllTypes> table;
    ASSERT_EQ(table.LoadData(fixture("alltypes.dbf").c_str(), 0, MULTILANG_EN), 1);
    tabletest::AllTypes row;
    ASSERT_EQ(table.GetEntryBySN(0, &row), 1);
    // The values are picked to expose a wrong width or sign: this id does not fit a signed 32-bit
    // number, the short and the byte are negative, and each byte of m_big differs.
    EXPECT_EQ(row.m_id, 4000000000u);
    EXPECT_EQ(row.m_signed, -2);
    EXPECT_EQ(row.m_k, 7u);
    EXPECT_EQ(row.m_float, 1.5f);
    EXPECT_EQ(row.m_short, -3);
    EXPECT_EQ(row.m_byte, -4);
    EXPECT_EQ(row.m_big, 0x1122334455667788u);
    EXPECT_EQ(row.m_long, -1);
    EXPECT_EQ(row.m_text, "text");
    // Keys are the ids as signed 32-bit numbers.
    EXPECT_EQ(table.GetEntry(static_cast<int>(4000000000u), &row), 1);
}

TEST(FileTableCacheTest, LoadsByIdAndOrdinal)
{
    CFileTableCache<Soul> table;
    ASSERT_EQ(load(table, "soul"), 1);
    EXPECT_EQ(table.GetNumRows(), 3);
    Soul row;
    ASSERT_EQ(table.GetEntry(3, &row), 1);
    EXPECT_EQ(row.m_icon, "potion");
    EXPECT_EQ(row.m_consumeid, 17u);
    EXPECT_EQ(row.m_count, 2u);
    EXPECT_EQ(row.m_type, 1u);
    // Ordinals start at 0, so ordinal 1 is the record with id 2.
    ASSERT_EQ(table.GetEntryBySN(1, &row), 1);
    EXPECT_EQ(row.m_id, 2u);
    // The one-argument form gives a pointer to the table's own record instead of filling the
    // caller's.
    const Soul* stored = table.GetEntry(1);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->m_icon, "gold");
}

TEST(FileTableCacheTest, WalksAGeneratedTableByOrdinal)
{
    CFileTableCache<tabletest::Text> table;
    ASSERT_EQ(table.LoadData(fixture("manyrows.dbf").c_str(), 0, MULTILANG_EN), 1);
    ASSERT_EQ(table.GetNumRows(), 300);
    tabletest::Text row;
    for (int n = 0; n < 300; ++n) {
        ASSERT_EQ(table.GetEntryBySN(n, &row), 1) << n;
        // Row n carries id n + 1, so mixing up ordinal and id would fail on the first row.
        ASSERT_EQ(row.m_id, static_cast<uint32_t>(n + 1));
        ASSERT_EQ(row.m_text, "row " + std::to_string(n + 1) + " of " + std::to_string(n + 1));
    }
}

// A failed lookup returns 0 and must not touch the record passed in, so callers can fill it with
// defaults beforehand. With three rows the valid ordinals are 0 to 2 and the valid ids 1 to 3.
TEST(FileTableCacheTest, MissesLeaveTheCallersRecordAlone)
{
    CFileTableCache<Soul> table;
    Soul row;
    row.m_icon = "kept";
    row.m_count = 9;
    // Nothing loaded yet.
    EXPECT_EQ(table.GetEntry(1, &row), 0);
    EXPECT_EQ(table.GetEntryBySN(0, &row), 0);
    EXPECT_EQ(table.GetEntry(1), nullptr);

    ASSERT_EQ(load(table, "soul"), 1);
    for (int n : {-1, 3, 1000}) {
        EXPECT_EQ(table.GetEntryBySN(n, &row), 0) << "ordinal " << n;
    }
    for (int id : {0, 4, -1}) {
        EXPECT_EQ(table.GetEntry(id, &row), 0) << "id " << id;
        EXPECT_EQ(table.GetEntry(id), nullptr) << "id " << id;
    }
    EXPECT_EQ(row.m_icon, "kept");
    EXPECT_EQ(row.m_count, 9u);
}

TEST(FileTableCacheTest, ARefusedFileLeavesTheTableUnloaded)
{
    for (const char* refused : {"soulmismatch", "soultypelength", "absent"}) {
        SCOPED_TRACE(refused);
        CFileTableCache<Soul> table;
        EXPECT_EQ(load(table, refused), 0);
        EXPECT_EQ(table.GetNumRows(), 0);
        EXPECT_EQ(table.GetEntry(1), nullptr);
        // So the next load reads the right file instead of reporting an empty success.
        EXPECT_EQ(load(table, "soul"), 1);
        EXPECT_EQ(icon(table, 1), "gold");
    }
}

// A file is checked before its rows replace anything, so a refused reload leaves the old records
// usable. The clear flag empties the table before that check, so there the old records are lost.
TEST(FileTableCacheTest, ARefusedReloadKeepsTheRecordsItHad)
{
    CFileTableCache<Soul> table;
    ASSERT_EQ(load(table, "soul"), 1);
    EXPECT_EQ(load(table, "soulmismatch", LOAD_FLAG_RELOAD), 0);
    EXPECT_EQ(table.GetNumRows(), 3);
    EXPECT_EQ(icon(table, 2), "silver");

    // Emptied first, the refused file leaves nothing behind and nothing counted.
    EXPECT_EQ(load(table, "soulmismatch", LOAD_FLAG_RELOAD | LOAD_FLAG_CLEAR), 0);
    EXPECT_EQ(table.GetNumRows(), 0);
    EXPECT_EQ(table.GetEntry(2), nullptr);
}

// The row count comes from the file and stays 3, but the two equal ids share one record. That
// leaves two records to reach by ordinal, and ordinal 2 finds nothing.
TEST(FileTableCacheTest, TheLaterOfTwoEqualIdsWins)
{
    CFileTableCache<Soul> table;
    ASSERT_EQ(load(table, "souldup"), 1);
    EXPECT_EQ(table.GetNumRows(), 3);
    EXPECT_EQ(icon(table, 2), "second");
    Soul row;
    EXPECT_EQ(table.GetEntryBySN(1, &row), 1);
    EXPECT_EQ(table.GetEntryBySN(2, &row), 0);
}

TEST(FileTableCacheTest, LoadFlags)
{
    CFileTableCache<Soul> table;
    ASSERT_EQ(load(table, "soul"), 1);

    // Loaded: without bit 1 nothing is read, whatever the path (bit 2 alone included).
    EXPECT_EQ(load(table, "absent"), 1);
    EXPECT_EQ(load(table, "souldup", LOAD_FLAG_CLEAR), 1);
    EXPECT_EQ(icon(table, 1), "gold");

    // Bit 1 decodes again into the kept records; the row counter keeps the earlier rows.
    EXPECT_EQ(load(table, "souldup", LOAD_FLAG_RELOAD), 0);
    EXPECT_EQ(icon(table, 2), "second");
    // The file souldup has no id 3, so this record is left from the first load. After the clearing
    // reload below it is gone.
    EXPECT_EQ(icon(table, 3), "potion");

    // Bits 1 and 2 reload from empty.
    EXPECT_EQ(load(table, "souldup", LOAD_FLAG_RELOAD | LOAD_FLAG_CLEAR), 1);
    EXPECT_EQ(icon(table, 3), "<none>");
    EXPECT_EQ(table.GetNumRows(), 3);

    // Bit 2 on a table without rows empties it and loads.
    CFileTableCache<Soul> fresh;
    EXPECT_EQ(load(fresh, "soul", LOAD_FLAG_CLEAR), 1);
    EXPECT_EQ(icon(fresh, 3), "potion");
}

// Loading a file with no rows succeeds but does not mark the table as loaded. The next load
// therefore reads its file even without the reload flag.
TEST(FileTableCacheTest, ATableWithoutRowsIsReadAgainByTheNextLoad)
{
    CFileTableCache<Soul> table;
    EXPECT_EQ(load(table, "soulempty"), 1);
    EXPECT_EQ(table.GetNumRows(), 0);
    Soul row;
    EXPECT_EQ(table.GetEntryBySN(0, &row), 0);
    EXPECT_EQ(load(table, "soul"), 1);
    EXPECT_EQ(table.GetNumRows(), 3);
}

TEST(FileTableCacheTest, TextCellsOfLengthZeroAndTheLongest)
{
    CFileTableCache<tabletest::Text> table;
    ASSERT_EQ(table.LoadData(fixture("longtext.dbf").c_str(), 0, MULTILANG_EN), 1);
    tabletest::Text row;
    ASSERT_EQ(table.GetEntry(1, &row), 1);
    EXPECT_EQ(row.m_text, "");
    ASSERT_EQ(table.GetEntry(2, &row), 1);
    // The longest text has 65535 bytes, the largest 16-bit number. It holds a NUL near its start,
    // so a copy made with C string functions would end after three characters.
    ASSERT_EQ(row.m_text.size(), 65535u);
    EXPECT_EQ(row.m_text.compare(0, 4, std::string("MBS\0", 4)), 0);

    // Texts partly or wholly outside the file stay empty.
    CFileTableCache<tabletest::Text> texts;
    ASSERT_EQ(texts.LoadData(fixture("textend.dbf").c_str(), 0, MULTILANG_EN), 1);
    ASSERT_EQ(texts.GetEntry(2, &row), 1);
    // The NUL belongs to the text, so the expected string is built with an explicit length.
    EXPECT_EQ(row.m_text, std::string("ab\0", 3));
    ASSERT_EQ(texts.GetEntry(3, &row), 1);
    EXPECT_EQ(row.m_text, "");
}

// The missing columns must read as 0, not as bytes taken from whatever follows the row.
TEST(FileTableCacheTest, AShortRowReadsItsMissingColumnsAsZero)
{
    CFileTableCache<tabletest::ThreeNumbers> table;
    ASSERT_EQ(table.LoadData(fixture("shortrow.dbf").c_str(), 0, MULTILANG_EN), 1);
    tabletest::ThreeNumbers row;
    ASSERT_EQ(table.GetEntry(1, &row), 1);
    EXPECT_EQ(row.m_a, 0u);
    EXPECT_EQ(row.m_b, 0u);
}

TEST(FileTableCacheTest, AnUnknownLetterIsReportedAndTakesNoBytes)
{
    CFileTableCache<tabletest::UnknownLetter> table;
    testing::internal::CaptureStdout();
    const int result = table.LoadData(fixture("unknownletter.dbf").c_str(), 0, MULTILANG_EN);
    // The output is collected before the first assertion, since a failed ASSERT returns at once
    // and would leave stdout captured.
    const std::string printed = testing::internal::GetCapturedStdout();
    ASSERT_EQ(result, 1);
    EXPECT_EQ(printed, "Unknown field type in string: `x`\n");
    tabletest::UnknownLetter row;
    ASSERT_EQ(table.GetEntry(7, &row), 1);
    // The text comes out right only if the unknown letter did not move the read position.
    EXPECT_EQ(row.m_text, "seven");
}

TEST(FileTableCacheTest, FileModeReadsRowsFromTheOpenFile)
{
    // The table takes its mode from this global when it is constructed, so the flag is cleared
    // just for that one line and set back before anything else can see it.
    s_IsCacheFileTable = false;
    CFileTableCache<Soul> table;
    s_IsCacheFileTable = true;
    ASSERT_EQ(load(table, "soul"), 1);
    EXPECT_EQ(table.GetNumRows(), 3);
    Soul row;
    ASSERT_EQ(table.GetEntry(2, &row), 1);
    EXPECT_EQ(row.m_icon, "silver");
    EXPECT_EQ(table.GetEntry(4, &row), 0);
    // Rows are read from the file on demand and no records are stored. There is nothing to point
    // to and nothing to find by ordinal, so this form and GetEntryBySN fail, while ReadEntryBySN
    // fetches the row itself.
    EXPECT_EQ(table.GetEntry(2), nullptr);
    EXPECT_EQ(table.GetEntryBySN(0, &row), 0);
    ASSERT_EQ(table.ReadEntryBySN(2, &row), 1);
    EXPECT_EQ(row.m_icon, "potion");
    EXPECT_EQ(table.ReadEntryBySN(3, &row), 0);
    EXPECT_EQ(table.ReadEntry(1, &row), 1);
    EXPECT_EQ(row.m_icon, "gold");
}

// Adding under an id already in use replaces the record and still returns 1. Removing returns 1
// only while the id is present.
TEST(FileTableCacheTest, AddAndRemoveRecords)
{
    CFileTableCache<Soul> table;
    Soul row;
    row.m_id = 5;
    row.m_icon = "added";
    EXPECT_EQ(table.AddEntry(&row), 1);
    row.m_icon = "replaced";
    EXPECT_EQ(table.AddEntry(&row), 1);
    EXPECT_EQ(icon(table, 5), "replaced");
    EXPECT_EQ(table.RemoveEntry(5), 1);
    EXPECT_EQ(table.RemoveEntry(5), 0);
    EXPECT_EQ(table.GetEntry(5), nullptr);
}

// The base class reads no file: loading and dumping answer 0 even for a path that exists, while
// the write brackets answer 1.
TEST(FileTableCacheTest, TheBaseLoadsNothing)
{
    CTableCache<Soul> table;
    EXPECT_EQ(table.LoadData(fixture("soul.dbf").c_str(), 0, MULTILANG_EN), 0);
    EXPECT_EQ(table.GetNumRows(), 0);
    EXPECT_EQ(table.DumpToFile("unused"), 0);
    EXPECT_EQ(table.BeginWrite(), 1);
    EXPECT_EQ(table.EndWrite(), 1);
}

// The zip reader is a global shared by all tables. It is cleared after each test so that later
// tests do not open files through a destroyed reader.
class DefaultPathTest : public testing::Test {
protected:
    void SetUp() override { s_tableZipReader = ConstructZipPacket(fixture("cache.bin").c_str()); }
    void TearDown() override
    {
        DestroyZipPacket(s_tableZipReader);
        s_tableZipReader = nullptr;
    }
};

// A null path and an empty one both make the table look up its own file name in the pack.
TEST_F(DefaultPathTest, TablesOpenTheirOwnNameInThePack)
{
    CFileTableCache<Soul> table;
    ASSERT_EQ(table.LoadData(nullptr, 0, MULTILANG_EN), 1);
    EXPECT_EQ(icon(table, 3), "potion");
    CFileTableCache<Soul> empty;
    ASSERT_EQ(empty.LoadData("", 0, MULTILANG_EN), 1);
}

TEST_F(DefaultPathTest, TheStringTablePicksItsLanguageFile)
{
    struct Case {
        MULTILANG lang;
        const char* text;
    };
    // German is expected to show the same text as English, the other languages their own.
    const Case cases[] = {{MULTILANG_EN, "Hello"}, {MULTILANG_FR, "Bonjour"}, {MULTILANG_DE, "Hello"},
                          {MULTILANG_ZH, "\xE4\xBD\xA0\xE5\xA5\xBD"}, {MULTILANG_RU, "Privet"}};
    for (const Case& c : cases) {
        CFileTableCache<Struct_String_Menu> table;
        ASSERT_EQ(table.LoadData(nullptr, 0, c.lang), 1) << c.lang;
        Struct_String_Menu row;
        ASSERT_EQ(table.GetEntry(1, &row), 1);
        EXPECT_EQ(row.m_text, c.text);
    }
}

// For the string table the language picks the file, so a value outside the code table is refused
// before any row is counted. The Soul table loads with the same value 10, because its file name
// does not depend on the language.
TEST_F(DefaultPathTest, ALanguageOutsideTheCodeTableIsRefused)
{
    CFileTableCache<Struct_String_Menu> table;
    for (int lang : {-1, 10, 1000}) {
        EXPECT_EQ(table.LoadData(nullptr, LOAD_FLAG_RELOAD, static_cast<MULTILANG>(lang)), 0) << lang;
        EXPECT_EQ(table.GetNumRows(), 0);
    }
    // Other tables do not look at the language.
    CFileTableCache<Soul> soul;
    EXPECT_EQ(soul.LoadData(nullptr, 0, static_cast<MULTILANG>(10)), 1);
}

}  // namespace
