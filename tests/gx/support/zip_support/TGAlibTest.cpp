/*
 * Checks how gx::tgaLoad turns a file into a pixel buffer and how it turns a file down. A missing
 * file gives a null pointer, whereas a refused one gives an image that carries an error status and
 * no pixels, so the tests look at the pointer first, then the status, then imageData. Most cases
 * sit in tables of fixture names with their expected results. Refused images go back through
 * tgaDestroy just like loaded ones.
 */
#include "gx/support/image_support/TGAlib.h"

#include "gx/platform/GXImageSizeLimit.h"
#include "tests/gx/support/zip_support/ZipFixtures.h"
#include "tests/support/PeakMemory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ziptest::fixture;

// Reads straight from imageData without a check, so the caller must first assert that it is not
// null and ask for no more bytes than the image holds.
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
    // Each pixel list is width * height * depth / 8 bytes long, for example 4 * 2 * 3 = 24 for
    // tga_rle.tga. In the 32-bit cases the first three bytes of a pixel come out reordered while
    // alpha stays fourth.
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
        // Expected to be 0 for the two top-row-first files as well, because their rows have
        // already been put into bottom-first order in imageData.
        EXPECT_EQ(image->flipped, 0) << c.file;
        ASSERT_NE(image->imageData, nullptr) << c.file;
        EXPECT_EQ(pixels(image, c.pixels.size()), c.pixels) << c.file;
        gx::tgaDestroy(image);
    }
}

// Run-length data that ends early is accepted, unlike an uncompressed file with a byte missing,
// which RefusesBadFiles expects to fail. Of the 4 * 4 * 3 = 48 bytes here, 9 come from the file
// and the other 39 must be zero.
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
    // A TGA header takes 18 bytes, so the 17-byte file ends one byte before its pixel data could
    // begin.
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

// Resumes the search one character after each hit, so overlapping matches count too: "aa" is found
// twice in "aaa".
size_t countOf(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// Headers claiming more pixels than a texture may hold or than their data can
// make are refused with one log line before anything is allocated (under the
// sanitizers a gigabyte request would be reported).
TEST(TGAlibTest, RefusesSizesBeyondTheLimitOrTheData)
{
    ASSERT_EQ(gx::gxMaxImageSize(), gx::kDefaultMaxImageSize) << "the fixtures are sized for the default limit";
    struct Case {
        const char* file;
        int status;
    };
    // Two separate checks show in the status: a side above 4096 gives TGA_ERROR_MEMORY, while
    // sides within the limit but with too little data give TGA_ERROR_READING_FILE. The data bound
    // is 64 pixels per byte, the ratio of a 128-pixel run in a two-byte packet, so 9 bytes allow 9
    // * 64 = 576 pixels and 600 are refused.
    const Case cases[] = {
        {"tga_rle_claim_1888mb.tga", gx::TGA_ERROR_MEMORY},  // 25604 x 24583 from 27 bytes
        {"tga_rle_claim_1706mb.tga", gx::TGA_ERROR_MEMORY},  // 23900 x 23800 from 27 bytes
        {"tga_wide.tga", gx::TGA_ERROR_MEMORY},              // 4097 x 1, every pixel stored
        {"tga_high.tga", gx::TGA_ERROR_MEMORY},              // 1 x 4097, every pixel stored
        {"tga_rle_overclaim.tga", gx::TGA_ERROR_READING_FILE},   // 4096 x 4096 from 9 bytes of packets
        {"tga_rle_bound_plus.tga", gx::TGA_ERROR_READING_FILE},  // 600 pixels, 9 bytes make 576
    };
    for (const Case& c : cases) {
        // The capture has to end before the first assertion: GoogleTest prints failures to stdout
        // too, and it allows only one stdout capture at a time.
        testing::internal::CaptureStdout();
        gx::sImageTGA* image = gx::tgaLoad(fixture(c.file).c_str());
        const std::string output = testing::internal::GetCapturedStdout();
        ASSERT_NE(image, nullptr) << c.file;
        EXPECT_EQ(image->status, c.status) << c.file;
        EXPECT_EQ(image->imageData, nullptr) << c.file;
        // One prefix and one line break together prove a single log line; the prefix alone would
        // let extra lines without it pass.
        EXPECT_EQ(countOf(output, "GX: "), 1u) << c.file << ": " << output;
        EXPECT_EQ(countOf(output, "\n"), 1u) << c.file << ": " << output;
        gx::tgaDestroy(image);
    }
}

TEST(TGAlibTest, RefusedHeadersAllocateNothingLarge)
{
    // Even at one byte per pixel, 4096 x 4096 would need 16 MB, so a peak below 4 MB shows that
    // the pixel buffer was never filled.
    for (const char* file : {"tga_rle_claim_1888mb.tga", "tga_rle_claim_1706mb.tga", "tga_rle_overclaim.tga"}) {
        const long long added = gxtest::peakAddedMemory([file] { gx::tgaDestroy(gx::tgaLoad(fixture(file).c_str())); });
        // A negative result would slip under the upper bound below, so it is ruled out first.
        EXPECT_GE(added, 0) << file;
        EXPECT_LT(added, 4ll << 20) << file;
    }
}

TEST(TGAlibTest, ReadsSizesAtTheLimitAndTheDataBound)
{
    struct Case {
        const char* file;
        int16_t width, height;
        std::vector<unsigned char> first;
    };
    // These are the largest accepted neighbours of the refused cases: 4096 against 4097 pixels on
    // a side, and 24 * 24 = 576 against 600 pixels from 9 bytes. Only the leading bytes are
    // compared, which keeps the table short.
    const Case cases[] = {
        {"tga_at_limit.tga", 4096, 1, {0, 1, 2, 3}},
        // Two runs of 128 pixels, then a raw packet whose pixel is missing: zeros.
        {"tga_rle_bound.tga", 24, 24, {0xcc, 0xbb, 0xaa}},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStdout();
        gx::sImageTGA* image = gx::tgaLoad(fixture(c.file).c_str());
        // An accepted file must log nothing, so a warning added to the loader's normal path would
        // fail here.
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << c.file;
        ASSERT_NE(image, nullptr) << c.file;
        EXPECT_EQ(image->status, gx::TGA_OK) << c.file;
        EXPECT_EQ(image->width, c.width) << c.file;
        EXPECT_EQ(image->height, c.height) << c.file;
        ASSERT_NE(image->imageData, nullptr) << c.file;
        EXPECT_EQ(pixels(image, c.first.size()), c.first) << c.file;
        gx::tgaDestroy(image);
    }
}

TEST(TGAlibTest, MissingFileGivesNull)
{
    // Callers have to test for null before they read status, since a file that cannot be opened
    // yields no image to hold one.
    EXPECT_EQ(gx::tgaLoad(fixture("absent.tga").c_str()), nullptr);
    // Destroying null must simply return; there is no value to check, so reaching the end of the
    // test is the proof.
    gx::tgaDestroy(nullptr);
}

}  // namespace
