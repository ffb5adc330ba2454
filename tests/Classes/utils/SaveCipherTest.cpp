/*
 * Checks the cipher, the checksum and the envelope of save files from the bottom up. TEA is held
 * to fixed vectors, to rounds written out by hand and to round trips, and the CRC-32 to known
 * values and to input fed in pieces. The envelope test then uses both to take apart what Seal
 * writes: a check word and a length, both little-endian, followed by the cipher text of the
 * zero-padded plain text. A failure in the TEA or CRC tests therefore explains one in the envelope
 * test, so look there first.
 */
#include "Classes/utils/PokerCRCHelpers.h"
#include "Classes/utils/SaveEnvelope.h"
#include "Classes/utils/TEA.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

const uint32_t kZeroKey[4] = {0, 0, 0, 0};
// The four words differ, so using them in the wrong order changes the cipher text.
const uint32_t kKey[4] = {0x00112233u, 0x44556677u, 0x8899AABBu, 0xCCDDEEFFu};

std::vector<unsigned char> bytes(std::initializer_list<int> values)
{
    std::vector<unsigned char> out;
    for (int value : values) {
        out.push_back(static_cast<unsigned char>(value));
    }
    return out;
}

// Only views the characters as unsigned bytes; nothing is copied, so the string must outlive the
// use of the pointer.
const unsigned char* text(const char* characters)
{
    return reinterpret_cast<const unsigned char*>(characters);
}

TEST(TEATest, EnciphersKnownBlocksWithBigEndianWords)
{
    const struct {
        int cycles;
        const uint32_t* key;
        std::vector<unsigned char> plain;
        std::vector<unsigned char> cipher;
    } cases[] = {
        // The standard 32-cycle vector: key 0, block 0.
        {32, kZeroKey, bytes({0, 0, 0, 0, 0, 0, 0, 0}), bytes({0x41, 0xEA, 0x3A, 0x0A, 0x94, 0xBA, 0xA9, 0x40})},
        {16, kZeroKey, bytes({0, 0, 0, 0, 0, 0, 0, 0}), bytes({0xA8, 0x89, 0xF7, 0x98, 0x18, 0x2D, 0x80, 0x83})},
        {16, kKey, bytes({0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}),
         bytes({0x7C, 0xF6, 0xC0, 0x03, 0x2C, 0x4A, 0xF3, 0x16})},
    };
    for (const auto& c : cases) {
        const TEA tea(c.cycles, false, c.key);
        unsigned char out[8] = {};
        tea.encrypt(c.plain.data(), out);
        EXPECT_EQ(std::vector<unsigned char>(out, out + 8), c.cipher) << c.cycles << " cycles";
        unsigned char back[8] = {};
        tea.decrypt(out, back);
        EXPECT_EQ(std::vector<unsigned char>(back, back + 8), c.plain) << c.cycles << " cycles";
    }
}

TEST(TEATest, SixteenCyclesDecipherBackwardFromTheirSum)
{
    // The product wraps at 32 bits: 0x9E3779B90 keeps its low eight hex digits.
    EXPECT_EQ(TEA::kDelta * 16u, 0xE3779B90u);
    // The deciphering rounds written out, starting from 0xE3779B90.
    uint32_t y = 0x7CF6C003u;
    // The two words are the cipher block of the third vector above, read big-endian: 2C 4A F3 16
    // becomes 0x2C4AF316.
    uint32_t z = 0x2C4AF316u;
    // Enciphering raises the sum by kDelta before each cycle, so going back starts at the full sum
    // and lowers it after each cycle; the last cycle uses kDelta itself.
    for (uint32_t sum = 0xE3779B90u, cycle = 0; cycle < 16; ++cycle, sum -= TEA::kDelta) {
        // Enciphering changes y first and then z from the new y, so z has to be undone first.
        z -= ((y << 4) + kKey[2]) ^ (y + sum) ^ ((y >> 5) + kKey[3]);
        y -= ((z << 4) + kKey[0]) ^ (z + sum) ^ ((z >> 5) + kKey[1]);
    }
    EXPECT_EQ(y, 0x01234567u);
    EXPECT_EQ(z, 0x89ABCDEFu);

    // In place: the output may be the input.
    unsigned char block[8] = {0x7C, 0xF6, 0xC0, 0x03, 0x2C, 0x4A, 0xF3, 0x16};
    TEA(16, true, kKey).decrypt(block, block);
    EXPECT_EQ(std::vector<unsigned char>(block, block + 8), bytes({0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}));
}

TEST(TEATest, EveryCycleCountDeciphersWhatItEnciphered)
{
    const unsigned char plain[8] = {'v', 'e', 'l', 'm', 'o', 'r', 'a', '!'};
    // Zero is in the list as the edge case: no round runs, so only the round trip is asked of it
    // and not a changed block.
    for (int cycles : {0, 1, 5, 16, 17, 32, 64}) {
        const TEA tea(cycles, false, kKey);
        unsigned char block[8];
        std::memcpy(block, plain, 8);
        tea.encrypt(block, block);
        if (cycles > 0) {
            EXPECT_NE(std::memcmp(block, plain, 8), 0) << cycles;
        }
        tea.decrypt(block, block);
        EXPECT_EQ(std::memcmp(block, plain, 8), 0) << cycles;
    }
}

TEST(PokerCRCHelpersTest, ComputesTheReflectedCRC32)
{
    // 0xCBF43926 is the usual check value of CRC-32 for these nine digits.
    EXPECT_EQ(PokerCRCHelpers::crc(text("123456789"), 9), 0xCBF43926ul);
    EXPECT_EQ(PokerCRCHelpers::crc(text(""), 0), 0ul);
    EXPECT_EQ(PokerCRCHelpers::crc(text("a"), 1), 0xE8B7BE43ul);
    EXPECT_EQ(PokerCRCHelpers::crc(nullptr, 4), 0ul);
    // Null data gives 0 here too: the running value passed in is not kept.
    EXPECT_EQ(PokerCRCHelpers::update_crc(0x12345678ul, nullptr, 4), 0ul);
}

TEST(PokerCRCHelpersTest, UpdatingInPiecesEqualsOnePass)
{
    const unsigned char* digits = text("123456789");
    // Splits 0 and 9 make one of the pieces empty, and an empty piece must leave the running value
    // as it is.
    for (unsigned split = 0; split <= 9; ++split) {
        // update_crc works on the raw register. The caller supplies the starting 0xFFFFFFFF and
        // the final inversion, and inverting between the pieces would break the chain.
        const unsigned long first = PokerCRCHelpers::update_crc(0xFFFFFFFFul, digits, split);
        const unsigned long both = PokerCRCHelpers::update_crc(first, digits + split, 9 - split);
        EXPECT_EQ(both, PokerCRCHelpers::update_crc(0xFFFFFFFFul, digits, 9)) << split;
        EXPECT_EQ(both ^ 0xFFFFFFFFul, 0xCBF43926ul) << split;
    }
}

TEST(SaveEnvelopeTest, PadsToWholeBlocksAndLeadsWithTheCheckWordAndLength)
{
    // Sizes round up to a multiple of 8, and a whole block gets no extra one: 9 becomes 16, but 8
    // stays 8 and 0 stays 0.
    const struct {
        size_t plain;
        size_t cipher;
    } cases[] = {{20, 24}, {16, 16}, {0, 0}, {1, 8}, {8, 8}, {9, 16}};
    for (const auto& c : cases) {
        // The filler is not zero, so the plain text can be told from the zero padding.
        const std::vector<unsigned char> plain(c.plain, 0x33);
        std::vector<unsigned char> file;
        ASSERT_TRUE(saveenvelope::Seal(plain.data(), plain.size(), saveenvelope::kDevelopmentSecrets, file));
        ASSERT_EQ(file.size(), 8 + c.cipher) << c.plain;
        // The stored length is that of the cipher text: for 9 plain bytes it is 16, and the 9 is
        // not recorded. The top byte is widened before its shift because a byte of 128 or more
        // would overflow an int.
        const uint32_t length = file[4] | file[5] << 8 | file[6] << 16 | uint32_t(file[7]) << 24;
        EXPECT_EQ(length, c.cipher) << c.plain;

        // The check word: CRC-32 of the cipher text's CRC-32 in decimal and the suffix.
        const unsigned char* cipher = file.data() + 8;
        const std::string check =
            std::to_string(PokerCRCHelpers::crc(cipher, static_cast<unsigned>(c.cipher))) + "velmora-saves";
        const uint32_t expected =
            static_cast<uint32_t>(PokerCRCHelpers::crc(text(check.c_str()), static_cast<unsigned>(check.size())));
        const uint32_t stored = file[0] | file[1] << 8 | file[2] << 16 | uint32_t(file[3]) << 24;
        EXPECT_EQ(stored, expected) << c.plain;
        EXPECT_EQ(saveenvelope::CheckWord(cipher, c.cipher, "velmora-saves"), expected);

        // Deciphered, it is the plain text and zero padding.
        std::vector<unsigned char> deciphered(file.begin() + 8, file.end());
        // Decipher works in place, so it is given a copy and the file bytes stay intact.
        saveenvelope::Decipher(deciphered.data(), deciphered.size(), saveenvelope::kDevelopmentSecrets.key);
        std::vector<unsigned char> padded = plain;
        padded.resize(c.cipher, 0);
        EXPECT_EQ(deciphered, padded) << c.plain;
    }
}

}  // namespace
