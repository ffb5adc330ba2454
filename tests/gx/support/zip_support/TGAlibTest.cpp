#include "gx/support/image_support/TGAlib.h"
#include "tests/gx/support/zip_support/ZipFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ziptest::fixture;

std::vector<unsigned char> pixels(const gx::sImageTGA* image, size_t bytes)
{
    return std::vector<unsigned char>(image->imageData, image->imageData + bytes);
}

TEST(TGAlibTest, ReadsImagesRedFirstBottomRowFirst)
{
    struct Case {
        const char* file;
        uint8_t type;
        uint8_t depth;
        int16_t width, height;
        std::vector<unsigned char> pixels;
    };
    const Case cases[] = {
        // Stored top row first: blue, green over red, white.
        {"tga24_flipped.tga", 2, 24, 2, 2, {0xff, 0x00, 0x00, 0xff, 0xff, 0xff, 0x00, 0x00, 0xff, 0x00, 0xff, 0x00}},
        {"tga32.tga", 2, 32, 3, 1, {3, 2, 1, 4, 7, 6, 5, 8, 11, 10, 9, 12}},
        {"tga8.tga", 3, 8, 3, 2, {4, 5, 6, 1, 2, 3}},
        {"tga_rle.tga", 10, 24, 4, 2,
         {0xff, 0, 0, 0xff, 0, 0, 0xff, 0, 0, 0, 0xff, 0, 0, 0, 0xff, 0x30, 0x20, 0x10, 0x30, 0x20, 0x10, 0x30, 0x20, 0x10}},
        {"tga_rle_flipped.tga", 10, 32, 2, 2, {11, 10, 9, 12, 15, 14, 13, 16, 3, 2, 1, 4, 7, 6, 5, 8}},
    };
    for (const Case& c : cases) {
        gx::sImageTGA* image = gx::tgaLoad(fixture(c.file).c_str());
        ASSERT_NE(image, nullptr) << c.file;
        EXPECT_EQ(image->status, gx::TGA_OK) << c.file;
        EXPECT_EQ(image->type, c.type) << c.file;
        EXPECT_EQ(image->pixelDepth, c.depth) << c.file;
        EXPECT_EQ(image->width, c.width) << c.file;
        EXPECT_EQ(image->height, c.height) << c.file;
        EXPECT_EQ(image->flipped, 0) << c.file;
        ASSERT_NE(image->imageData, nullptr) << c.file;
        EXPECT_EQ(pixels(image, c.pixels.size()), c.pixels) << c.file;
        gx::tgaDestroy(image);
    }
}

TEST(TGAlibTest, ShortRunLengthDataLeavesZeros)
{
    gx::sImageTGA* image = gx::tgaLoad(fixture("tga_rle_short.tga").c_str());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->status, gx::TGA_OK);
    std::vector<unsigned char> expected(4 * 4 * 3, 0);
    const unsigned char read[] = {0xcc, 0xbb, 0xaa, 0xcc, 0xbb, 0xaa, 0x33, 0x22, 0x11};
    std::copy(std::begin(read), std::end(read), expected.begin());
    EXPECT_EQ(pixels(image, expected.size()), expected);
    gx::tgaDestroy(image);
}

TEST(TGAlibTest, RefusesBadFiles)
{
    struct Case {
        const char* file;
        int status;
    };
    const Case cases[] = {
        {"tga_header.tga", gx::TGA_ERROR_MEMORY},          // 17 bytes
        {"tga_indexed.tga", gx::TGA_ERROR_INDEXED_COLOR},
        {"tga_type9.tga", gx::TGA_ERROR_COMPRESSED_FILE},
        {"tga_depth12.tga", gx::TGA_ERROR_COMPRESSED_FILE},
        {"tga_depth0.tga", gx::TGA_ERROR_COMPRESSED_FILE},
        {"tga_zero_width.tga", gx::TGA_ERROR_READING_FILE},
        {"tga_negative_height.tga", gx::TGA_ERROR_READING_FILE},
        {"tga24_short.tga", gx::TGA_ERROR_READING_FILE},   // one pixel byte missing
        {"tga_huge.tga", gx::TGA_ERROR_MEMORY},            // 4 GB of pixels
    };
    for (const Case& c : cases) {
        gx::sImageTGA* image = gx::tgaLoad(fixture(c.file).c_str());
        ASSERT_NE(image, nullptr) << c.file;
        EXPECT_EQ(image->status, c.status) << c.file;
        EXPECT_EQ(image->imageData, nullptr) << c.file;
        gx::tgaDestroy(image);
    }
}

TEST(TGAlibTest, MissingFileGivesNull)
{
    EXPECT_EQ(gx::tgaLoad(fixture("absent.tga").c_str()), nullptr);
    gx::tgaDestroy(nullptr);
}

}  // namespace
