/*
 * Checks reading and writing of save files against fixture envelopes, and what the environment
 * variables for key and check suffix change. Uncrypt appends a file's deciphered text to a
 * ByteBuffer, Encrypt replaces a plain file by its envelope, and EncryptBytes writes an envelope
 * from memory. Refused input must leave the buffer or the old file as it was, and the log must not
 * show a setting's value. The environment belongs to the whole process and a changed variable
 * takes effect at the next call, so the fixture clears both variables before and after each test.
 */
#include "Classes/utils/SaveFileEncrypt.h"
#include "libs/io/src/ByteBuffer.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string fixture(const std::string& name)
{
    // Folder and name are joined with nothing between them, so the macro must end with a
    // separator.
    return std::string(VELMORA_UTILS_SAVES) + name;
}

std::string contents(const std::string& path)
{
    // A file that cannot be opened gives an empty string, not an error.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void writeBytes(const std::string& path, const std::string& bytes)
{
    // The unnamed stream is closed at the end of the statement, so the file is complete when the
    // function returns.
    std::ofstream(path, std::ios::binary) << bytes;
}

// The five values 1 to 5 of the fixtures' plain text, then padding.
bool holdsOneToFive(ByteBuffer& buffer)
{
    // Five values of 4 bytes make 20, padded to 24. Only the unread part counts, so a buffer that
    // was appended to can be checked again.
    bool same = buffer.size() - buffer.rpos() == 24;
    for (int32_t value = 1; value <= 5; ++value) {
        // The read stands left of the && so that it also runs after a mismatch and the read
        // position still moves past the whole text.
        same = buffer.read<int32_t>() == value && same;
    }
    return buffer.read<int32_t>() == 0 && same;
}

std::vector<std::string> filesIn(const std::string& folder)
{
    std::vector<std::string> names;
    // The iterator has no fixed order, so callers compare a single name or the count.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

// Every test starts and ends with the development key and suffix.
class SaveFileEncryptTest : public testing::Test {
protected:
    void SetUp() override { clear(); }
    void TearDown() override { clear(); }
    static void clear()
    {
        unsetenv(SaveFileEncrypt::kKeyVariable);
        unsetenv(SaveFileEncrypt::kCheckSuffixVariable);
    }

    gxtest::TempDir m_dir;
};

TEST_F(SaveFileEncryptTest, UncryptAppendsThePaddedPlainTextAtTheWritePosition)
{
    ByteBuffer out;
    // One byte written beforehand shows that the text is appended and does not overwrite: 1 + 24
    // bytes.
    out.write<uint8_t>(7);
    ASSERT_TRUE(SaveFileEncrypt::Uncrypt(fixture("twenty.dat").c_str(), out));
    ASSERT_EQ(out.size(), 1u + 24u);
    EXPECT_EQ(out.read<uint8_t>(), 7);
    EXPECT_TRUE(holdsOneToFive(out));

    ByteBuffer sixteen;
    ASSERT_TRUE(SaveFileEncrypt::Uncrypt(fixture("sixteen.dat").c_str(), sixteen));
    ASSERT_EQ(sixteen.size(), 16u);
    EXPECT_EQ(sixteen.read<int32_t>(), -1);
    EXPECT_EQ(sixteen.read<int32_t>(), 0x7FFFFFFF);
    // contents() counts from the start of the buffer whatever has been read; the 8 skips the two
    // integers.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(sixteen.contents()) + 8, 8), "sixteen!");

    ByteBuffer empty;
    // An envelope without cipher text is valid: the call succeeds and adds nothing, unlike a
    // refusal.
    EXPECT_TRUE(SaveFileEncrypt::Uncrypt(fixture("empty.dat").c_str(), empty));
    EXPECT_EQ(empty.size(), 0u);
}

TEST_F(SaveFileEncryptTest, UncryptRefusesEveryDefectAndLeavesTheBufferAlone)
{
    writeBytes(m_dir.file("zero_bytes.dat"), "");
    std::string twelve = contents(fixture("twenty.dat"));
    // Byte 4 is the low byte of the little-endian length. It turns 24 into 12, which is no
    // multiple of 8 and does not match the 24 bytes that follow.
    twelve[4] = 12;
    writeBytes(m_dir.file("twelve.dat"), twelve);
    // The last entry is a folder: a path that exists but cannot be read as a file.
    const std::string refused[] = {
        fixture("wrong_check.dat"), fixture("odd_length.dat"),  fixture("beyond.dat"),
        fixture("trailing.dat"),    fixture("cut_header.dat"),  fixture("cut_cipher.dat"),
        fixture("other_suffix.dat"), m_dir.file("missing.dat"),
        m_dir.file("zero_bytes.dat"), m_dir.file("twelve.dat"),  m_dir.path(),
    };
    for (const std::string& path : refused) {
        ByteBuffer out;
        // The buffer already holds four bytes, so both a partial append and a cleared buffer would
        // be noticed.
        out.write<int32_t>(42);
        EXPECT_FALSE(SaveFileEncrypt::Uncrypt(path.c_str(), out)) << path;
        EXPECT_EQ(out.size(), 4u) << path;
        EXPECT_EQ(out.wpos(), 4u) << path;
    }
    ByteBuffer out;
    EXPECT_FALSE(SaveFileEncrypt::Uncrypt(nullptr, out));
}

TEST_F(SaveFileEncryptTest, AnyChangedCipherByteIsRefused)
{
    const std::string whole = contents(fixture("twenty.dat"));
    ASSERT_EQ(whole.size(), 32u);
    // Starts behind the check word and the length, so a flipped bit hits cipher text only and the
    // check word has to catch it.
    for (size_t index = 8; index < whole.size(); ++index) {
        std::string changed = whole;
        changed[index] = static_cast<char>(changed[index] ^ 0x01);
        writeBytes(m_dir.file("changed.dat"), changed);
        ByteBuffer out;
        EXPECT_FALSE(SaveFileEncrypt::Uncrypt(m_dir.file("changed.dat").c_str(), out)) << index;
    }
}

TEST_F(SaveFileEncryptTest, EncryptRewritesAPlainFileAsItsEnvelope)
{
    const std::string path = m_dir.file("mydata.dat");
    std::filesystem::copy_file(fixture("plain20.dat"), path);
    ASSERT_TRUE(SaveFileEncrypt::Encrypt(path.c_str()));
    // Equal bytes are expected because the envelope depends only on plain text, key and suffix;
    // nothing random or dated goes in.
    EXPECT_EQ(contents(path), contents(fixture("twenty.dat")));
    EXPECT_EQ(filesIn(m_dir.path()), std::vector<std::string>{"mydata.dat"}) << "no temporary file left";

    // In memory, straight to the envelope.
    const std::string plain = contents(fixture("plain20.dat"));
    const std::string direct = m_dir.file("direct.dat");
    ASSERT_TRUE(SaveFileEncrypt::EncryptBytes(direct.c_str(), reinterpret_cast<const unsigned char*>(plain.data()),
                                              plain.size()));
    EXPECT_EQ(contents(direct), contents(fixture("twenty.dat")));

    // A missing source is refused, and no empty file is left in its place.
    EXPECT_FALSE(SaveFileEncrypt::Encrypt(m_dir.file("missing.dat").c_str()));
    EXPECT_FALSE(std::filesystem::exists(m_dir.file("missing.dat")));
}

TEST_F(SaveFileEncryptTest, AWriteThatCannotMakeItsTemporaryFileLeavesTheOldFileWhole)
{
    // The temporary name (the name and 7 more characters) is too long for the file system.
    const std::string path = m_dir.file(std::string(250, 's'));
    // 250 + 7 = 257 bytes exceed the 255 that common Linux file systems allow for a name, while
    // the 250 of the file itself still fit.
    const std::string old = contents(fixture("plain20.dat"));
    writeBytes(path, old);
    EXPECT_FALSE(SaveFileEncrypt::Encrypt(path.c_str()));
    const std::string text = "a new text";
    EXPECT_FALSE(SaveFileEncrypt::EncryptBytes(path.c_str(), reinterpret_cast<const unsigned char*>(text.data()),
                                               text.size()));
    EXPECT_EQ(contents(path), old);
    // The one file is the old one, so the failed attempts left nothing behind.
    EXPECT_EQ(filesIn(m_dir.path()).size(), 1u);

    // Missing folders are not created; the write fails.
    EXPECT_FALSE(SaveFileEncrypt::EncryptBytes(m_dir.file("no/such/folder.dat").c_str(),
                                               reinterpret_cast<const unsigned char*>(text.data()), text.size()));
}

TEST_F(SaveFileEncryptTest, TheConfiguredKeyAndSuffixReplaceTheDevelopmentOnes)
{
    // The check word covers the cipher text and the suffix, not the key: a
    // file of another key passes the check and deciphers to other bytes.
    ByteBuffer garbled;
    ASSERT_TRUE(SaveFileEncrypt::Uncrypt(fixture("other_key.dat").c_str(), garbled));
    EXPECT_FALSE(holdsOneToFive(garbled));

    // The key is 32 hex digits, and capitals and small letters may be mixed.
    setenv(SaveFileEncrypt::kKeyVariable, "00112233445566778899aabbCCDDEEFF", 1);
    ByteBuffer out;
    ASSERT_TRUE(SaveFileEncrypt::Uncrypt(fixture("other_key.dat").c_str(), out));
    EXPECT_TRUE(holdsOneToFive(out));
    ByteBuffer developmentFile;
    // The configured key replaces the development key and is not tried beside it, so the
    // development file now passes the check but deciphers to other bytes.
    ASSERT_TRUE(SaveFileEncrypt::Uncrypt(fixture("twenty.dat").c_str(), developmentFile));
    EXPECT_FALSE(holdsOneToFive(developmentFile));
    // The suffix is still the development one, so the check word fails and out stays as it is.
    EXPECT_FALSE(SaveFileEncrypt::Uncrypt(fixture("other_suffix.dat").c_str(), out));

    setenv(SaveFileEncrypt::kCheckSuffixVariable, "another-suffx", 1);
    // out still holds the 24 bytes read above. The new text goes behind them, and holdsOneToFive
    // looks only at the unread part.
    ASSERT_TRUE(SaveFileEncrypt::Uncrypt(fixture("other_suffix.dat").c_str(), out));
    EXPECT_TRUE(holdsOneToFive(out));
    // This file was sealed with the development suffix, which no longer applies although the key
    // is right.
    EXPECT_FALSE(SaveFileEncrypt::Uncrypt(fixture("other_key.dat").c_str(), out));
}

TEST_F(SaveFileEncryptTest, AMalformedSettingRefusesEverythingAndNamesOnlyTheVariable)
{
    // The keys are 32 characters that are not hex, then 31 and 33 digits. The suffixes have 12 and
    // 19 characters where 13 are needed, then 13 with a control character and 13 with a byte
    // outside ASCII.
    const struct {
        const char* variable;
        std::string value;
    } settings[] = {
        {SaveFileEncrypt::kKeyVariable, "not-a-key-but-secret-text-here!!"},
        {SaveFileEncrypt::kKeyVariable, "00112233445566778899aabbccddeef"},
        {SaveFileEncrypt::kKeyVariable, "00112233445566778899aabbccddeeff0"},
        {SaveFileEncrypt::kCheckSuffixVariable, "short-secret"},
        {SaveFileEncrypt::kCheckSuffixVariable, "far-too-long-secret"},
        {SaveFileEncrypt::kCheckSuffixVariable, std::string("secret\x01suffix")},
        {SaveFileEncrypt::kCheckSuffixVariable, "secret-suffi\xC3"},
    };
    for (const auto& setting : settings) {
        // Removes the setting of the previous round, so each refusal comes from one bad variable.
        clear();
        setenv(setting.variable, setting.value.c_str(), 1);
        const std::string path = m_dir.file("written.dat");
        testing::internal::CaptureStdout();
        ByteBuffer out;
        EXPECT_FALSE(SaveFileEncrypt::Uncrypt(fixture("twenty.dat").c_str(), out)) << setting.value;
        EXPECT_FALSE(SaveFileEncrypt::EncryptBytes(path.c_str(), reinterpret_cast<const unsigned char*>("x"), 1));
        // The capture ends before the expectations, so their own messages do not get into the
        // searched text.
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_EQ(out.size(), 0u);
        // All rounds share this path, which works only because no round may create it.
        EXPECT_FALSE(std::filesystem::exists(path)) << setting.value;
        EXPECT_NE(log.find(setting.variable), std::string::npos) << log;
        EXPECT_EQ(log.find(setting.value), std::string::npos) << "the value is never logged";
        // Several values contain this word, so a log that quotes just a part of them fails too.
        EXPECT_EQ(log.find("secret"), std::string::npos) << log;
    }
}

TEST_F(SaveFileEncryptTest, NeitherKeyNorSuffixReachesTheLog)
{
    const std::string key = "0badc0ffee0ddf00d5eed5a1ad5eed00";
    const std::string suffix = "hidden-suffix";
    setenv(SaveFileEncrypt::kKeyVariable, key.c_str(), 1);
    setenv(SaveFileEncrypt::kCheckSuffixVariable, suffix.c_str(), 1);
    testing::internal::CaptureStdout();
    const std::string text = "profile";
    const std::string path = m_dir.file("mydata1.dat");
    ASSERT_TRUE(SaveFileEncrypt::EncryptBytes(path.c_str(), reinterpret_cast<const unsigned char*>(text.data()),
                                              text.size()));
    ByteBuffer out;
    EXPECT_TRUE(SaveFileEncrypt::Uncrypt(path.c_str(), out));
    // The suffix differs from the fixture's, so this call adds the log of a refused read to the
    // search.
    EXPECT_FALSE(SaveFileEncrypt::Uncrypt(fixture("twenty.dat").c_str(), out));
    EXPECT_FALSE(SaveFileEncrypt::EncryptBytes(m_dir.file("missing/mydata.dat").c_str(),
                                               reinterpret_cast<const unsigned char*>(text.data()), text.size()));
    const std::string log = testing::internal::GetCapturedStdout();
    // Also proves that the capture works; an empty log would pass the searches below without
    // showing anything.
    EXPECT_NE(log.find("save file not written"), std::string::npos) << "the failed write is logged";
    // The first eight digits are searched in both cases, which catches a key logged in part or
    // printed word by word.
    for (const std::string& secret : {key, suffix, std::string("0BADC0FF"), std::string("0badc0ff")}) {
        EXPECT_EQ(log.find(secret), std::string::npos) << log;
    }
    // "profile" has 7 bytes and is padded to 8, so only the first 7 are compared. They are still
    // there after the refused read.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(out.contents()), 7), text);
}

}  // namespace
