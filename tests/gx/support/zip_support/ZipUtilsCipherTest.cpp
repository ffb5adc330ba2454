#include "gx/support/zip_support/ZipUtils.h"
#include "tests/gx/support/zip_support/ZipFixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using gx::ZipUtils;

// Deciphering zero words leaves the key-stream words that touch them.
std::vector<unsigned int> decodedZeros(size_t count)
{
    std::vector<unsigned int> words(count, 0);
    ZipUtils::gxDecodeEncodedPvr(words.data(), static_cast<int>(count));
    return words;
}

class ZipUtilsCipherTest : public ::testing::Test {
protected:
    void SetUp() override { ziptest::installDevelopmentKey(); }
};

TEST_F(ZipUtilsCipherTest, FirstWordsFullyThenOneInSixtyFour)
{
    // 512 + 512 * 64 = 33,280: the sparse part has used stream words 512..1023.
    const std::vector<unsigned int> words = decodedZeros(33300);
    std::vector<unsigned int> stream(words.begin(), words.begin() + 512);
    for (size_t i = 512; i < 33280; i += 64) {
        stream.push_back(words[i]);
    }
    ASSERT_EQ(stream.size(), 1024u);
    size_t nonZero = 0;
    for (unsigned int word : stream) {
        nonZero += word != 0;
    }
    EXPECT_GT(nonZero, 1000u);

    for (size_t i = 512; i < words.size(); ++i) {
        if ((i - 512) % 64 != 0) {
            ASSERT_EQ(words[i], 0u) << "word " << i << " is not enciphered";
        }
    }
    EXPECT_EQ(words[512], stream[512]);
    EXPECT_EQ(words[576], stream[513]);
    EXPECT_EQ(words[33216], stream[1023]);
    // After stream word 1023 the index starts again at 0.
    EXPECT_EQ(words[33280], stream[0]);

    // Shorter areas take the same stream words at the same places.
    const std::vector<unsigned int> w576 = decodedZeros(576);
    EXPECT_TRUE(std::equal(w576.begin(), w576.end(), words.begin()));
    const std::vector<unsigned int> w577 = decodedZeros(577);
    EXPECT_EQ(w577[576], stream[513]);
    const std::vector<unsigned int> w100 = decodedZeros(100);
    EXPECT_TRUE(std::equal(w100.begin(), w100.end(), words.begin()));
}

TEST_F(ZipUtilsCipherTest, DecipheringTwiceRestoresTheWords)
{
    std::vector<unsigned int> words(40000);
    for (size_t i = 0; i < words.size(); ++i) {
        words[i] = static_cast<unsigned int>(i * 2654435761u);
    }
    std::vector<unsigned int> copy = words;
    ZipUtils::gxDecodeEncodedPvr(copy.data(), static_cast<int>(copy.size()));
    EXPECT_NE(copy, words);
    ZipUtils::gxDecodeEncodedPvr(copy.data(), static_cast<int>(copy.size()));
    EXPECT_EQ(copy, words);

    ZipUtils::gxDecodeEncodedPvr(nullptr, 0);
    ZipUtils::gxDecodeEncodedPvr(copy.data(), -5);
    EXPECT_EQ(copy, words);
}

TEST_F(ZipUtilsCipherTest, TheStreamFollowsTheKey)
{
    const gx::TextureKey& key = gx::kDevelopmentTextureKey;
    const std::vector<unsigned int> first = decodedZeros(1024);

    // The same parts again keep the stream.
    ZipUtils::gxSetPvrEncryptionKey(key.parts[0], key.parts[1], key.parts[2], key.parts[3]);
    EXPECT_EQ(decodedZeros(1024), first);

    // Any changed part changes it; going back gives the first stream again,
    // which is computed from the key alone, not from the stream before.
    for (int part = 0; part < 4; ++part) {
        unsigned int parts[4] = {key.parts[0], key.parts[1], key.parts[2], key.parts[3]};
        parts[part] ^= 0x80000000u;
        ZipUtils::gxSetPvrEncryptionKey(parts[0], parts[1], parts[2], parts[3]);
        EXPECT_NE(decodedZeros(1024), first) << "part " << part;
        ziptest::installDevelopmentKey();
        EXPECT_EQ(decodedZeros(1024), first) << "part " << part;
    }
}

TEST_F(ZipUtilsCipherTest, EncipheredAreaStartsAfterTheReservedField)
{
    // The first 12 bytes are stored as they are; everything after is enciphered.
    const std::string plain = ziptest::fixtureBytes("text.ccz");
    const std::string enciphered = ziptest::fixtureBytes("text-enc.ccz");
    ASSERT_EQ(plain.size(), enciphered.size());
    EXPECT_EQ(enciphered.substr(0, 4), "CCZp");
    EXPECT_EQ(plain.substr(4, 8), enciphered.substr(4, 8));
    const size_t words = (enciphered.size() - 12) / 4;
    std::string deciphered = enciphered;
    std::vector<unsigned int> area(words);
    std::memcpy(area.data(), &deciphered[12], words * 4);
    ZipUtils::gxDecodeEncodedPvr(area.data(), static_cast<int>(words));
    std::memcpy(&deciphered[12], area.data(), words * 4);
    EXPECT_EQ(deciphered.substr(12), plain.substr(12));
}

TEST_F(ZipUtilsCipherTest, AreasCountWholeWords)
{
    // 576 words after the signature, and 577 words with one trailing byte.
    EXPECT_EQ(ziptest::fixtureBytes("area576-enc.ccz").size(), 12u + 576 * 4);
    EXPECT_EQ(ziptest::fixtureBytes("area577-enc.ccz").size(), 12u + 577 * 4 + 1);
    EXPECT_GT(ziptest::fixtureBytes("big-enc.ccz").size(), 12u + 2 * 33280 * 4);
}

}  // namespace
