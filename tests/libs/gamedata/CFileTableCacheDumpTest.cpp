/*
 * Writes tables out with DumpToFile and checks the resulting files byte by byte. Small helpers
 * read a file whole, pick single 32-bit words out of its header and cut out the string pool, so
 * that each test compares the header, the column letters and the texts separately. A plain table
 * gives one file, while a table with a text column per language gives one file for each language.
 */
#include "libs/gamedata/src/CFileTableCache.h"
#include "libs/gamedata/src/records/Struct_Ninjiasoulconfig.h"
#include "tests/libs/gamedata/TableTestRecords.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using tabletest::fixture;

// Binary mode keeps the bytes unchanged. A file that cannot be opened yields an empty string.
std::string contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Reads word n in the machine's byte order. A word that does not fit completely in the file counts
// as 0, so a short file fails a comparison instead of being read past its end.
uint32_t word(const std::string& file, unsigned n)
{
    uint32_t value = 0;
    if (file.size() >= 4 * n + 4) {
        std::memcpy(&value, file.data() + 4 * n, 4);
    }
    return value;
}

// The string pool: everything from header word 9 to the end of the file.
std::string pool(const std::string& file)
{
    const uint32_t start = word(file, CZipFTable::kWordPoolOffset);
    return start <= file.size() ? file.substr(start) : "<beyond the file>";
}

TEST(FileTableCacheDumpTest, WritesTheHeaderTypeStringAndTexts)
{
    gxtest::TempDir dir;
    CFileTableCache<Struct_Ninjiasoulconfig> table;
    ASSERT_EQ(table.LoadData(fixture("soul.dbf").c_str(), 0, MULTILANG_EN), 1);
    ASSERT_EQ(table.DumpToFile(dir.file("soul.dbf").c_str()), 1);

    const std::string file = contents(dir.file("soul.dbf"));
    EXPECT_EQ(word(file, CZipFTable::kWordMagic), CZipFTable::kMagic);
    EXPECT_EQ(word(file, CZipFTable::kWordRowCount), 3u);
    EXPECT_EQ(word(file, CZipFTable::kWordTypeLength), 8u);
    // Seven u columns of 4 bytes and one s column of 6 bytes make 34.
    EXPECT_EQ(word(file, CZipFTable::kWordRowSize), 34u);
    // The length of 9 takes in the terminator after the eight letters; without it the expected
    // string would end before the NUL.
    EXPECT_EQ(file.substr(word(file, CZipFTable::kWordTypeOffset), 9), std::string("usuuuuuu\0", 9));
    EXPECT_EQ(pool(file), std::string("gold\0silver\0potion\0", 19));
}

TEST(FileTableCacheDumpTest, AStringTableBecomesOneFilePerLanguage)
{
    gxtest::TempDir dir;
    CFileTableCache<tabletest::Languages> table;
    tabletest::Languages first;
    first.m_id = 1;
    first.m_en = "a^b";
    first.m_fr = "\xC3\x80 la";
    first.m_after = 5;
    tabletest::Languages second;
    second.m_id = 2;
    second.m_en = "x~";
    // The literal is split because b and e are hex digits and would otherwise be read as part of
    // the escape.
    second.m_de = "\xC3\x9C" "ber";
    table.AddEntry(&first);
    table.AddEntry(&second);
    ASSERT_EQ(table.DumpToFile(dir.file("Test_String_Menu.dbf").c_str()), 1);

    // Texts are filtered, an empty one falls back to the first text column,
    // and the French column plains its capitals.
    struct Case {
        const char* code;
        std::string pool;
    };
    // In the texts ^ becomes a no-break space, the bytes C2 A0, and ~ becomes the byte 0x11. The
    // first record has no German text, so the German file repeats its English one; the second does
    // the same for French. Italian and Russian files are written too, with an empty pool.
    const Case cases[] = {
        {"en", std::string("a\xC2\xA0" "b\0x\x11\0", 8)},
        {"fr", std::string("A la\0x\x11\0", 8)},
        {"de", std::string("a\xC2\xA0" "b\0\xC3\x9C" "ber\0", 11)},
        {"it", ""},
        {"ru", ""},
    };
    for (const Case& c : cases) {
        const std::string file = contents(dir.file(std::string("Test_String_Menu_") + c.code + ".dbf"));
        ASSERT_GE(file.size(), CZipFTable::kHeaderSize) << c.code;
        // Each language file keeps just the id and one text column, so m_after is not among its
        // columns.
        EXPECT_EQ(word(file, CZipFTable::kWordTypeLength), 2u) << c.code;
        EXPECT_EQ(file.substr(word(file, CZipFTable::kWordTypeOffset), 3), std::string("us\0", 3)) << c.code;
        EXPECT_EQ(pool(file), c.pool) << c.code;
    }
}

// Missing folders are not created on the way; the dump returns 0.
TEST(FileTableCacheDumpTest, AFileThatCannotBeCreatedFails)
{
    gxtest::TempDir dir;
    CFileTableCache<Struct_Ninjiasoulconfig> table;
    EXPECT_EQ(table.DumpToFile(dir.file("missing/folder/soul.dbf").c_str()), 0);
}

}  // namespace
