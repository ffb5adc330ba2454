// savegen run on descriptions written here: the plain texts and envelopes
// it writes, and the descriptions it refuses.
#include "tests/support/TempDir.h"
#include "tests/support/ToolRun.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using gxtest::Outcome;

// Reads four bytes as a little-endian word, starting with the highest: 18 00 00 00 in hexadecimal
// gives 0 for three steps and then 0x18, which is 24. The cast to uint8_t keeps a byte of 0x80 or
// more from being sign-extended over the others. The caller must make sure that offset + 4 lies
// within the string.
uint32_t wordAt(const std::string& bytes, size_t offset)
{
    uint32_t word = 0;
    for (int i = 3; i >= 0; --i) {
        word = word << 8 | static_cast<uint8_t>(bytes[offset + static_cast<size_t>(i)]);
    }
    return word;
}

// Like the imagegen fixture, savegen() runs the tool on a description and file() reads a result
// from the same out folder. The name test.save matters, because the refusals quote it with the
// line number.
class SavegenTest : public ::testing::Test {
protected:
    Outcome savegen(const std::string& description)
    {
        const std::string path = m_folder.file("test.save");
        std::ofstream(path) << description;
        return gxtest::runTool(VELMORA_SAVEGEN, path, m_folder.file("out"));
    }
    std::string file(const std::string& name)
    {
        std::ifstream in(m_folder.file("out/" + name), std::ios::binary);
        std::ostringstream contents;
        // When the file is missing nothing is copied and the result is empty, so a size or content
        // check fails on it.
        contents << in.rdbuf();
        return contents.str();
    }

    gxtest::TempDir m_folder;
};

TEST_F(SavegenTest, TypedFieldsWriteThePlainTextInOrder)
{
    const Outcome run = savegen("output p.dat\nplain\ni8 1 -1 0x7F\ni32 -2 0x01020304\n"
                                "text \"ab\\0c\"\nbytes 00 ff 5A\n");
    ASSERT_EQ(run.status, 0) << run.output;
    // The length 18 is 3 + 8 + 4 + 3 bytes, and giving it keeps the zero bytes that would
    // otherwise end the string. The literal is split before ab because a and b are hexadecimal
    // digits, which \x01 would swallow.
    EXPECT_EQ(file("p.dat"), std::string("\x01\xFF\x7F"
                                         "\xFE\xFF\xFF\xFF"
                                         "\x04\x03\x02\x01"
                                         "ab\0c"
                                         "\x00\xFF\x5A",
                                         18));
}

TEST_F(SavegenTest, EnvelopesPadToBlocksAndCarryTheirDefects)
{
    // Each file holds the same five numbers, so whole.dat serves as the reference and a difference
    // in another file comes from its defect line.
    const Outcome run = savegen("output whole.dat\ni32 1 2 3 4 5\n"
                                "output odd.dat\ni32 1 2 3 4 5\ndefect odd-length\n"
                                "output beyond.dat\ni32 1 2 3 4 5\ndefect length-beyond-file\n"
                                "output trailing.dat\ni32 1 2 3 4 5\ndefect trailing-byte\n"
                                "output cut.dat\ni32 1 2 3 4 5\ndefect cut-short 5\n"
                                "output check.dat\ni32 1 2 3 4 5\ndefect wrong-check\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string whole = file("whole.dat");
    // Five i32 values make 20 bytes, padded to 24. With the check word and the length word in
    // front that is 8 + 24 = 32.
    ASSERT_EQ(whole.size(), 32u);
    EXPECT_EQ(wordAt(whole, 4), 24u);

    const std::string odd = file("odd.dat");
    // Four bytes are added after the unchanged 24, and the length word says 28 to match, so the
    // length is true but no multiple of 8.
    ASSERT_EQ(odd.size(), 36u);
    EXPECT_EQ(wordAt(odd, 4), 28u);
    EXPECT_EQ(odd.substr(8, 24), whole.substr(8, 24));

    const std::string beyond = file("beyond.dat");
    EXPECT_EQ(beyond.size(), 32u);
    // The file keeps its 32 bytes while the length word claims 32 after the 8 byte header, 8 more
    // than are there.
    EXPECT_EQ(wordAt(beyond, 4), 32u);
    EXPECT_EQ(file("trailing.dat"), whole + std::string(1, '\0'));
    EXPECT_EQ(file("cut.dat"), whole.substr(0, 5));
    const std::string check = file("check.dat");
    // The sum is unsigned 32 bit, so it still matches if the whole file's check word is the
    // largest value and wraps to 0.
    EXPECT_EQ(wordAt(check, 0), wordAt(whole, 0) + 1);
    EXPECT_EQ(check.substr(4), whole.substr(4));
}

TEST_F(SavegenTest, TheKeyAndSuffixApplyToTheFilesStartedAfterThem)
{
    // a.dat uses the settings in force at the start, b.dat the new key, and c.dat that key with
    // the new suffix. Each neighbouring pair thus differs in one setting.
    const Outcome run = savegen("output a.dat\ni32 7 7\nkey 1 2 3 4\noutput b.dat\ni32 7 7\n"
                                "suffix \"thirteen-char\"\noutput c.dat\ni32 7 7\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string a = file("a.dat");
    const std::string b = file("b.dat");
    const std::string c = file("c.dat");
    // The comparison starts at offset 8 to leave out the check word and the length word.
    EXPECT_NE(a.substr(8), b.substr(8)) << "another key, another cipher text";
    EXPECT_EQ(b.substr(8), c.substr(8)) << "the suffix changes only the check word";
    EXPECT_NE(wordAt(b, 0), wordAt(c, 0));
}

TEST_F(SavegenTest, BadDescriptionsAreRefusedWithTheirLine)
{
    const struct {
        const char* description;
        const char* message;
    } cases[] = {
        {"i32 1\n", "test.save:1: no output file started"},
        {"output a\ni8 256\n", "test.save:2: the value does not fit in i8"},
        {"output a\ni32 0x100000000\n", "test.save:2: the value does not fit in i32"},
        {"output a\nkey 1 2 3\n", "test.save:2: usage: key K0 K1 K2 K3"},
        {"output a\nsuffix \"short\"\n", "test.save:2: usage: suffix"},
        {"output a\ndefect sideways\n", "test.save:2: unknown defect sideways"},
        {"output a\ndefect cut-short\n", "test.save:2: usage: defect cut-short N"},
        {"output a\nbytes 100\n", "test.save:2: the number is too large"},
        {"output a\nwhatever\n", "test.save:2: unknown command whatever"},
    };
    for (const auto& c : cases) {
        const Outcome run = savegen(c.description);
        EXPECT_EQ(run.status, 1) << c.description;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
}

}  // namespace
