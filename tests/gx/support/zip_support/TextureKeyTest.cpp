/*
 * Checks how the texture key is parsed, where it is looked up and what installing it changes. The
 * lookup reads process-wide environment variables, so the fixture clears them around each test. A
 * setting that is present but malformed must stop the lookup instead of falling through to the
 * development key. The last test goes through to ZipUtils and shows that the installed key decides
 * whether an enciphered file opens.
 */
#include "gx/support/zip_support/TextureKey.h"
#include "gx/support/zip_support/ZipUtils.h"
#include "tests/gx/support/zip_support/ZipFixtures.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

using gx::TextureKey;
using gx::TextureKeySource;

bool sameKey(const TextureKey& a, const TextureKey& b)
{
    return std::equal(std::begin(a.parts), std::end(a.parts), std::begin(b.parts));
}

// Clears both variables before a test, so that values from the calling shell cannot pick the
// source, and again afterwards, so that nothing set here reaches other tests in the process.
class TextureKeyTest : public ::testing::Test {
protected:
    void SetUp() override { clear(); }
    void TearDown() override { clear(); }
    static void clear()
    {
        unsetenv(gx::kTextureKeyVariable);
        unsetenv(gx::kTextureKeyFileVariable);
    }
};

TEST_F(TextureKeyTest, ParsesThirtyTwoHexDigits)
{
    // Each group of eight digits becomes one word with its first digit highest, so "01234567"
    // gives 0x01234567. Letter case does not matter, and blanks around the digits are dropped.
    TextureKey key{};
    ASSERT_TRUE(gx::parseTextureKey("0123456789abcdefFEDCBA9876543210", key));
    EXPECT_TRUE(sameKey(key, TextureKey{{0x01234567u, 0x89ABCDEFu, 0xFEDCBA98u, 0x76543210u}}));
    ASSERT_TRUE(gx::parseTextureKey("  00000000000000000000000000000001\n", key));
    EXPECT_TRUE(sameKey(key, TextureKey{{0, 0, 0, 1}}));

    // A failed parse must leave the key as it was, here {0, 0, 0, 1}. The bad texts include 31 and
    // 33 digits, and some with exactly 32 characters, so a length check alone would not catch
    // them.
    const TextureKey before = key;
    for (const char* bad : {"", "   ", "0123456789abcdef0123456789abcde", "0123456789abcdef0123456789abcdef0",
                            "0123456789abcdef 123456789abcdef", "0x23456789abcdef0123456789abcdef",
                            "g123456789abcdef0123456789abcdef"}) {
        EXPECT_FALSE(gx::parseTextureKey(bad, key)) << bad;
        EXPECT_TRUE(sameKey(key, before)) << bad;
    }
}

TEST_F(TextureKeyTest, ReadsTheVariableThenTheFileThenTheDevelopmentKey)
{
    TextureKey key{};
    EXPECT_EQ(gx::readConfiguredTextureKey(key), TextureKeySource::Development);
    EXPECT_TRUE(sameKey(key, gx::kDevelopmentTextureKey));

    gxtest::TempDir folder;
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // lookup reads it.
    std::ofstream(folder.file("key")) << "11111111222222223333333344444444\nignored\n";
    setenv(gx::kTextureKeyFileVariable, folder.file("key").c_str(), 1);
    EXPECT_EQ(gx::readConfiguredTextureKey(key), TextureKeySource::File);
    EXPECT_TRUE(sameKey(key, TextureKey{{0x11111111u, 0x22222222u, 0x33333333u, 0x44444444u}}));

    // The file variable stays set on purpose: only with both present does the result show that the
    // direct variable wins.
    setenv(gx::kTextureKeyVariable, "aaaaaaaabbbbbbbbccccccccdddddddd", 1);
    EXPECT_EQ(gx::readConfiguredTextureKey(key), TextureKeySource::Variable);
    EXPECT_TRUE(sameKey(key, TextureKey{{0xAAAAAAAAu, 0xBBBBBBBBu, 0xCCCCCCCCu, 0xDDDDDDDDu}}));
}

TEST_F(TextureKeyTest, MalformedSettingsAreRefusedNotReplaced)
{
    gxtest::TempDir folder;
    std::ofstream(folder.file("short")) << "1234\n";
    const std::vector<std::pair<const char*, std::string>> settings = {
        {gx::kTextureKeyVariable, "not a key"},
        {gx::kTextureKeyFileVariable, folder.file("short")},
        {gx::kTextureKeyFileVariable, folder.file("absent")},
    };
    for (const auto& setting : settings) {
        // Without this, the malformed direct variable from the first case would still take
        // precedence and the file cases would never be reached.
        clear();
        setenv(setting.first, setting.second.c_str(), 1);
        TextureKey key{{1, 2, 3, 4}};
        EXPECT_EQ(gx::readConfiguredTextureKey(key), TextureKeySource::Invalid) << setting.second;
        EXPECT_TRUE(sameKey(key, TextureKey{{1, 2, 3, 4}})) << setting.second;
        EXPECT_FALSE(gx::installConfiguredTextureKey()) << setting.second;
    }
}

TEST_F(TextureKeyTest, InstallsTheConfiguredKey)
{
    // The fixtures are enciphered with the development key.
    unsigned char* out = nullptr;
    // A well-formed key installs successfully even when it is the wrong one; the mismatch shows
    // only when a file is inflated.
    setenv(gx::kTextureKeyVariable, "aaaaaaaabbbbbbbbccccccccdddddddd", 1);
    ASSERT_TRUE(gx::installConfiguredTextureKey());
    EXPECT_EQ(gx::ZipUtils::gxInflateGXZFile(ziptest::fixture("text-enc.ccz").c_str(), &out), -1);

    clear();
    ASSERT_TRUE(gx::installConfiguredTextureKey());
    EXPECT_EQ(gx::ZipUtils::gxInflateGXZFile(ziptest::fixture("text-enc.ccz").c_str(), &out), 46);
    std::free(out);
}

}  // namespace
