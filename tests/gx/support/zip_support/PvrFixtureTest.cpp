// The PVR fixtures hold the headers their descriptions ask for.
#include "tests/gx/support/zip_support/ZipFixtures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// Reads four bytes as a little-endian number, starting with the highest: 00 10 00 00 gives 0x1000,
// or 4096. The cast keeps a byte such as 0xFF from being sign-extended over the others. The offset
// is not checked, so callers make sure that four bytes are there.
uint32_t word(const std::string& bytes, size_t offset)
{
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = value << 8 | static_cast<unsigned char>(bytes[offset + i]);
    }
    return value;
}

// Joins the two halves of a version 3 pixel format, the low one first in the file: 0x61726762 at
// offset 8 and 0x08080808 at 12 give 0x0808080861726762. The widening comes before the shift, as
// shifting a 32-bit value by 32 is undefined.
uint64_t format64(const std::string& bytes)
{
    return uint64_t(word(bytes, 12)) << 32 | word(bytes, 8);
}

struct Expected {
    const char* file;
    uint32_t width, height;
    // Version 2 keeps it in the 32-bit word at offset 16, version 3 in the 64 bits at offset 8.
    uint64_t code;
    uint32_t levels;     // v2: levels after the first, as stored
    uint32_t dataLength; // pixel bytes written after the header (and metadata)
};

// 8 x 4 with three levels: 8 x 4, 4 x 2 and 2 x 1 taken as 2 x 2, so
// 32 + 8 + 4 = 44 pixels.
TEST(PvrFixtureTest, VersionTwoHeaders)
{
    // Lengths are pixels times bytes per pixel, so 44 * 4 is 176. The 1 x 1 file also counts as 2
    // x 2, hence 16 bytes, and the last entry has half a byte per pixel: 256 pixels in 128 bytes.
    const Expected cases[] = {
        {"pvr2_bgra8888.pvr", 8, 4, 0x1A, 2, 44 * 4}, {"pvr2_rgba8888.pvr", 8, 4, 0x12, 2, 44 * 4},
        {"pvr2_rgba4444.pvr", 8, 4, 0x10, 2, 44 * 2}, {"pvr2_rgba5551.pvr", 8, 4, 0x11, 2, 44 * 2},
        {"pvr2_rgb565.pvr", 8, 4, 0x13, 2, 44 * 2},   {"pvr2_rgb888.pvr", 8, 4, 0x15, 2, 44 * 3},
        {"pvr2_a8.pvr", 8, 4, 0x1B, 2, 44},           {"pvr2_l8.pvr", 8, 4, 0x16, 2, 44},
        {"pvr2_la88.pvr", 8, 4, 0x17, 2, 44 * 2},
        // 16 x 16, 8 x 8, 4 x 4, 2 x 2, 1 x 1 (as 2 x 2): 256 + 64 + 16 + 4 + 4 pixels.
        {"containers2.pvr", 16, 16, 0x12, 4, 344 * 4},
        {"pvr2_tiny.pvr", 1, 1, 0x12, 0, 16},
        {"pvr2_unknown.pvr", 4, 4, 0x05, 0, 64},
        {"pvr2_pvrtc4.pvr", 16, 16, 0x19, 0, 128},
    };
    for (const Expected& c : cases) {
        const std::string bytes = ziptest::fixtureBytes(c.file);
        // Asserted, not just expected, because the reads below would run past the end of a shorter
        // file.
        ASSERT_EQ(bytes.size(), 52u + c.dataLength) << c.file;
        EXPECT_EQ(word(bytes, 0), 52u) << c.file;
        // Height is stored before width, the reverse of the order in the table.
        EXPECT_EQ(word(bytes, 4), c.height) << c.file;
        EXPECT_EQ(word(bytes, 8), c.width) << c.file;
        EXPECT_EQ(word(bytes, 12), c.levels) << c.file;
        EXPECT_EQ(word(bytes, 16), c.code) << c.file;
        EXPECT_EQ(word(bytes, 20), c.dataLength) << c.file;
        EXPECT_EQ(bytes.substr(44, 4), "PVR!") << c.file;
    }
    const std::string tiny = ziptest::fixtureBytes("pvr2_tiny.pvr");
    // The length is given because the last byte is zero and would otherwise end the string after
    // 15 bytes.
    EXPECT_EQ(tiny.substr(52), std::string("\x11\x22\x33\x44\x55\x66\x77\x88\x99\xaa\xbb\xcc\xdd\xee\xff\x00", 16));
    // The alpha mask is set for a format with alpha bits and zero for 565, which has none.
    EXPECT_EQ(word(ziptest::fixtureBytes("pvr2_rgba8888.pvr"), 40), 0xFFu);
    EXPECT_EQ(word(ziptest::fixtureBytes("pvr2_rgb565.pvr"), 40), 0u);

    // The data length runs past the end; the other file stops inside the header.
    const std::string beyond = ziptest::fixtureBytes("pvr2_beyond.pvr");
    EXPECT_EQ(word(beyond, 20), 4096u);
    // Only 32 pixel bytes follow the header, against the 4096 it announces.
    EXPECT_EQ(beyond.size(), 52u + 4 * 4 * 2);
    EXPECT_EQ(ziptest::fixtureBytes("pvr2_header.pvr").size(), 40u);
}

TEST(PvrFixtureTest, VersionThreeHeaders)
{
    struct Expected3 {
        // Here levels counts the first one too: the 8 x 4 images with three levels have 3, where
        // version 2 stores 2.
        Expected base;
        uint32_t flags, metadata;
    };
    const Expected3 cases[] = {
        {{"pvr3_bgra8888.pvr", 8, 4, 0x0808080861726762ull, 3, 44 * 4}, 0, 0},
        {{"pvr3_rgba8888.pvr", 8, 4, 0x0808080861626772ull, 3, 44 * 4}, 0, 0},
        {{"pvr3_rgba4444.pvr", 8, 4, 0x0404040461626772ull, 3, 44 * 2}, 0, 0},
        {{"pvr3_rgba5551.pvr", 8, 4, 0x0105050561626772ull, 3, 44 * 2}, 0, 0},
        {{"pvr3_rgb565.pvr", 8, 4, 0x0005060500626772ull, 3, 44 * 2}, 0, 0},
        {{"pvr3_rgb888.pvr", 8, 4, 0x0008080800626772ull, 3, 44 * 3}, 0, 0},
        {{"pvr3_a8.pvr", 8, 4, 0x0000000800000061ull, 3, 44}, 0, 0},
        {{"pvr3_l8.pvr", 8, 4, 0x000000080000006Cull, 3, 44}, 0, 0},
        {{"pvr3_la88.pvr", 8, 4, 0x000008080000616Cull, 3, 44 * 2}, 0, 0},
        // 32 x 8 and 16 x 4: 256 + 64 pixels of 2 bytes.
        {{"containers3.pvr", 32, 8, 0x000008080000616Cull, 2, 320 * 2}, 2, 8},
        // 4 x 4, 2 x 2, then fifteen levels of 1 x 1 taken as 2 x 2.
        {{"pvr3_levels17.pvr", 4, 4, 0x0000000800000061ull, 17, 16 + 16 * 4}, 0, 0},
    };
    for (const Expected3& e : cases) {
        const Expected& c = e.base;
        const std::string bytes = ziptest::fixtureBytes(c.file);
        // Metadata lies between the header and the pixels: containers3.pvr has 52 + 8 + 640 = 700
        // bytes.
        ASSERT_EQ(bytes.size(), 52u + e.metadata + c.dataLength) << c.file;
        EXPECT_EQ(bytes.substr(0, 4), std::string("PVR\x03", 4)) << c.file;
        EXPECT_EQ(word(bytes, 4), e.flags) << c.file;
        EXPECT_EQ(format64(bytes), c.code) << c.file;
        EXPECT_EQ(word(bytes, 24), c.height) << c.file;
        EXPECT_EQ(word(bytes, 28), c.width) << c.file;
        EXPECT_EQ(word(bytes, 44), c.levels) << c.file;
        EXPECT_EQ(word(bytes, 48), e.metadata) << c.file;
    }
    // 64 bytes of metadata announced, the file cut after 20 of them.
    const std::string metadata = ziptest::fixtureBytes("pvr3_metadata.pvr");
    EXPECT_EQ(metadata.size(), 72u);
    EXPECT_EQ(word(metadata, 48), 64u);
}

TEST(PvrFixtureTest, ContainersHoldThePlainFile)
{
    ziptest::installDevelopmentKey();
    for (const char* name : {"containers2", "containers3"}) {
        const std::string plain = ziptest::fixtureBytes(std::string(name) + ".pvr");
        // Starts as null so that the check and the free below hold even if no buffer is handed
        // back.
        unsigned char* out = nullptr;
        const int length = gx::ZipUtils::gxInflateGZipFile(ziptest::fixture(std::string(name) + ".pvr.gz").c_str(), &out);
        // The null test has to come first, as a string cannot be built from a null pointer. The
        // returned length is needed because the data contains zero bytes.
        EXPECT_TRUE(out && std::string(reinterpret_cast<char*>(out), size_t(length)) == plain) << name;
        std::free(out);
    }
}

}  // namespace
