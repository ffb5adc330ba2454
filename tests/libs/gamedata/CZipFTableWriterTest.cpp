#include "libs/gamedata/src/CZipFTable.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::vector<unsigned char> readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Type "us" with the rows (1, "ab") and (3, ""): 79 bytes.
const std::vector<unsigned char> kExample = {
    // header: magic, 0, version, rows, type length
    0x4D, 0x42, 0x53, 0x00,  0x00, 0x00, 0x00, 0x00,  0x00, 0x00, 0x10, 0x00,  0x02, 0x00, 0x00, 0x00,
    0x02, 0x00, 0x00, 0x00,
    // index offset 44, type offset 52, rows offset 55, row size 10, pool offset 75, 0
    0x2C, 0x00, 0x00, 0x00,  0x34, 0x00, 0x00, 0x00,  0x37, 0x00, 0x00, 0x00,  0x0A, 0x00, 0x00, 0x00,
    0x4B, 0x00, 0x00, 0x00,  0x00, 0x00, 0x00, 0x00,
    // 44: id index
    0x01, 0x00, 0x00, 0x00,  0x03, 0x00, 0x00, 0x00,
    // 52: "us" and its terminator
    0x75, 0x73, 0x00,
    // 55: row 0: id 1, text at 75 of length 2
    0x01, 0x00, 0x00, 0x00,  0x4B, 0x00, 0x00, 0x00,  0x02, 0x00,
    // 65: row 1: id 3, text at 78 of length 0
    0x03, 0x00, 0x00, 0x00,  0x4E, 0x00, 0x00, 0x00,  0x00, 0x00,
    // 75: pool: "ab" and "", each with its zero byte
    0x61, 0x62, 0x00,  0x00,
};

TEST(TablegenTest, WritesTheExampleTableByteForByte)
{
    const char* folder = std::getenv("VELMORA_FIXTURES");
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(readBytes(std::string(folder) + "/example.dbf"), kExample);
}

TEST(ZipFTableWriterTest, WritesHeaderTypeStringAndPoolButNoRows)
{
    gxtest::TempDir dir;
    const std::string path = dir.file("example.dbf");
    CZipFTable table;
    ASSERT_EQ(table.CreateFTable(path.c_str(), 2, 2, 10, "us"), 1);
    EXPECT_EQ(table.BeginWriteEntry(), 0);
    EXPECT_EQ(table.WriteString("ab", 2), 75u);
    EXPECT_EQ(table.WriteEntry(1, "row"), 0);
    EXPECT_EQ(table.WriteString("", 0), 78u);
    EXPECT_EQ(table.EndWriteEntry(), 0);
    EXPECT_EQ(table.Close(), 1);
    EXPECT_EQ(table.WriteString("late", 4), 0u);

    // The example without its id index and rows, which the writer leaves as zeros.
    std::vector<unsigned char> expected = kExample;
    std::fill(expected.begin() + 44, expected.begin() + 52, 0);
    std::fill(expected.begin() + 55, expected.begin() + 75, 0);
    EXPECT_EQ(readBytes(path), expected);

    ASSERT_EQ(table.OpenFile(path.c_str()), 1);
    std::string text;
    EXPECT_EQ(table.ReadString(75, 2, text), 1);
    EXPECT_EQ(text, "ab");
}

TEST(ZipFTableWriterTest, RefusesWhatItCannotCreate)
{
    gxtest::TempDir dir;
    CZipFTable table;
    EXPECT_EQ(table.CreateFTable(dir.file("no/such/folder.dbf").c_str(), 1, 1, 4, "u"), 0);
    EXPECT_EQ(table.CreateFTable(nullptr, 1, 1, 4, "u"), 0);
    // A layout whose string pool would start beyond 32-bit offsets.
    EXPECT_EQ(table.CreateFTable(dir.file("big.dbf").c_str(), 0x10000, 1, 0x10000, "u"), 0);
    EXPECT_EQ(table.WriteString("x", 1), 0u);
}

}  // namespace
