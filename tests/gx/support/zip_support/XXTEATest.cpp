#include "gx/support/zip_support/XXTEA.h"
#include "gx/support/zip_support/ZipUtils.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// The published XXTEA test vectors for two-word blocks, given there as bytes
// (key, plaintext -> ciphertext); each word below is four of those bytes,
// least significant first:
//   00000000000000000000000000000000, 0000000000000000 -> ab043705808c5d57
//   0102040810204080fffefcf8f0e0c080, 0000000000000000 -> d1e78be2c746728a
//   9e3779b99b9773e9b979379e6b695156, ffffffffffffffff -> 67ed0ea8e8973fc5
//   0102040810204080fffefcf8f0e0c080, fffefcf8f0e0c080 -> 8c3707c01c7fccc4
// The ".ccz" key stream enciphers a block of zero words, as the first two do.
struct Vector {
    uint32_t key[4];
    uint32_t plain[2];
    uint32_t cipher[2];
};

const Vector kPublished[] = {
    {{0, 0, 0, 0}, {0, 0}, {0x053704AB, 0x575D8C80}},
    {{0x08040201, 0x80402010, 0xF8FCFEFF, 0x80C0E0F0}, {0, 0}, {0xE28BE7D1, 0x8A7246C7}},
    {{0xB979379E, 0xE973979B, 0x9E3779B9, 0x5651696B}, {0xFFFFFFFF, 0xFFFFFFFF}, {0xA80EED67, 0xC53F97E8}},
    {{0x08040201, 0x80402010, 0xF8FCFEFF, 0x80C0E0F0}, {0xF8FCFEFF, 0x80C0E0F0}, {0xC007378C, 0xC4CC7F1C}},
};

TEST(XXTEATest, EnciphersThePublishedVectors)
{
    for (const Vector& v : kPublished) {
        uint32_t block[2] = {v.plain[0], v.plain[1]};
        gx::xxteaEncipher(block, 2, v.key);
        EXPECT_EQ(block[0], v.cipher[0]) << std::hex << "key word 0 " << v.key[0];
        EXPECT_EQ(block[1], v.cipher[1]) << std::hex << "key word 0 " << v.key[0];
    }
}

TEST(XXTEATest, BlocksOfFewerThanTwoWordsStayAsTheyAre)
{
    const uint32_t key[4] = {1, 2, 3, 4};
    uint32_t word = 0x12345678;
    gx::xxteaEncipher(&word, 1, key);
    EXPECT_EQ(word, 0x12345678u);
    gx::xxteaEncipher(&word, 0, key);
    EXPECT_EQ(word, 0x12345678u);
}

// Stream words of the 1024-word block (6 rounds) for the two keys of the
// zero-plaintext vectors, from a separate implementation that reproduces
// the published vectors above.
struct StreamCase {
    uint32_t key[4];
    uint32_t word0, word1, word511, word512, word1023;
};

const StreamCase kStreams[] = {
    {{0, 0, 0, 0}, 0x95F77AF0, 0x8DA3B9DC, 0xEF3544FD, 0x3170AE6A, 0xA6821A2F},
    {{0x08040201, 0x80402010, 0xF8FCFEFF, 0x80C0E0F0}, 0x9CB238CD, 0x8B3474A0, 0x93498D94, 0x0111CC85, 0xF7987FDC},
};

TEST(XXTEATest, TheCczKeyStreamIsTheZeroBlockEnciphered)
{
    for (const StreamCase& c : kStreams) {
        gx::ZipUtils::gxSetPvrEncryptionKey(c.key[0], c.key[1], c.key[2], c.key[3]);
        // Deciphering zero words leaves the stream words: 0..511 in place,
        // then 512, 513, ... at every 64th word from 512 on.
        std::vector<unsigned int> words(512 + 512 * 64, 0);
        gx::ZipUtils::gxDecodeEncodedPvr(words.data(), static_cast<int>(words.size()));
        EXPECT_EQ(words[0], c.word0);
        EXPECT_EQ(words[1], c.word1);
        EXPECT_EQ(words[511], c.word511);
        EXPECT_EQ(words[512], c.word512);
        EXPECT_EQ(words[512 + 511 * 64], c.word1023);

        std::vector<uint32_t> block(1024, 0);
        gx::xxteaEncipher(block.data(), 1024, c.key);
        EXPECT_EQ(block[0], c.word0);
        EXPECT_EQ(block[1023], c.word1023);
    }
}

}  // namespace
