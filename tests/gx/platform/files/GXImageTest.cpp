/*
 * Loads and saves pictures in several formats and compares the pixels with the picture they came
 * from. Small functions give the straight colour of each pixel, makePicture() collects them, the
 * encoders turn the picture into file bytes, and expectPixels() compares what GXImage decoded,
 * premultiplying the expected colours where needed. Other tests build files that claim more pixels
 * than their data can fill and measure the memory used while they are refused. GXImage objects sit
 * in the Image holder, because the fixture fails a test that leaves engine objects alive.
 */
#include "tests/gx/platform/files/FilesTestSupport.h"
#include "tests/gx/platform/files/ImageWriters.h"
#include "tests/support/PeakMemory.h"

#include "gx/platform/GXImage.h"
#include "gx/platform/GXImageSizeLimit.h"

#include <png.h>
#include <tiffio.h>
#include <zlib.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

using gx::GXImage;

namespace gxtest {
namespace {

// Ties red to the column and green to the row, so shifted or swapped pixels show. Only (0, 0) is
// fully transparent; elsewhere alpha alternates, with 128 at (1, 0) and 255 at (1, 1). The values
// fit a byte up to x = 6 and y = 4, which covers the 5 x 4 pictures.
void withAlpha(int x, int y, uint8_t out[4])
{
    out[0] = static_cast<uint8_t>(40 * x + 10);
    out[1] = static_cast<uint8_t>(60 * y + 5);
    out[2] = 200;
    out[3] = x == 0 && y == 0 ? 0 : (x + y) % 2 ? 128 : 255;
}

// Overwrites the alpha of withAlpha() and keeps its colours, for files that carry no transparency.
void opaque(int x, int y, uint8_t out[4])
{
    withAlpha(x, y, out);
    out[3] = 255;
}

// Copies red into green and blue, so a grey encoding loses nothing.
void greyAlpha(int x, int y, uint8_t out[4])
{
    withAlpha(x, y, out);
    out[1] = out[2] = out[0];
}

// One colour everywhere, because JPEG is lossy and sharp colour changes would push the error past
// a small tolerance.
void flat(int, int, uint8_t out[4])
{
    out[0] = 200;
    out[1] = 100;
    out[2] = 50;
    out[3] = 255;
}

// An image that is released at the end of the scope.
struct Image {
    // Takes over the single reference that new gives. An Image must not be copied, since both
    // copies would release that reference.
    Image() : image(new GXImage()) {}
    ~Image() { image->release(); }
    GXImage* operator->() { return image; }
    GXImage* image;
};

// The bytes a decoded image should hold for the straight picture.
void expectPixels(GXImage* image, const Picture& picture, bool premultiplied, int tolerance, const std::string& what)
{
    // The sizes must agree before the loops run, because the picture's width is used to index the
    // decoded data.
    ASSERT_EQ(image->getWidth(), picture.width) << what;
    ASSERT_EQ(image->getHeight(), picture.height) << what;
    int worst = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const uint8_t* want = picture.at(x, y);
            const uint8_t* got = image->getData() + (y * picture.width + x) * 4;
            for (int c = 0; c < 4; ++c) {
                if (!premultiplied && want[3] == 0 && c < 3)
                    continue;  // the colour of a transparent pixel is free
                int expected = want[c];
                // Alpha itself is not scaled. Adding 127 rounds to the nearest value: 200 at alpha
                // 128 gives (25600 + 127) / 255 = 100.
                if (premultiplied && c < 3)
                    expected = (want[c] * want[3] + 127) / 255;
                worst = std::max(worst, std::abs(got[c] - expected));
            }
        }
    }
    // Checking the worst difference once gives a single message for a picture instead of one for
    // each channel.
    EXPECT_LE(worst, tolerance) << what;
}

class GXImageTest : public FilesTest {
protected:
    // Each call uses the same scratch file, which works because the encoded bytes are returned as
    // a string before the next call.
    std::string tiff(const Picture& picture, bool alpha) { return encodeTiff(picture, alpha, m_writable.file("t.tif")); }
};

TEST_F(GXImageTest, DecodesGeneratedFiles)
{
    Picture alpha = makePicture(5, 4, withAlpha);
    Picture solid = makePicture(5, 4, opaque);
    Picture grey = makePicture(5, 4, greyAlpha);
    Picture plain = makePicture(8, 8, flat);
    std::string png = encodePng(alpha, PngKind::Rgba8);
    std::string webp = encodeWebpLossless(alpha);
    std::string tif = tiff(alpha, true);
    // PNG bytes load even when named as JPEG or unknown, but not as WebP. Files with alpha come
    // back premultiplied from PNG and TIFF, while WebP keeps straight colours. The tolerance is 1
    // where premultiplying rounds, 3 for lossy JPEG and 0 where values must survive exactly.
    struct Case {
        const char* name;
        std::string bytes;
        GXImage::EImageFormat format;
        const Picture* picture;  // null: refused
        bool premultiplied;
        int tolerance;
    } cases[] = {
        {"alpha.png", png, GXImage::kFmtPng, &alpha, true, 1},
        {"opaque.png", encodePng(solid, PngKind::Rgb8), GXImage::kFmtPng, &solid, false, 0},
        {"grey.png", encodePng(grey, PngKind::GreyAlpha8), GXImage::kFmtPng, &grey, true, 1},
        {"palette.png", encodePng(alpha, PngKind::PaletteTrns), GXImage::kFmtPng, &alpha, true, 1},
        {"deep.png", encodePng(alpha, PngKind::Rgba16), GXImage::kFmtPng, &alpha, true, 1},
        {"interlaced.png", encodePng(alpha, PngKind::InterlacedRgba8), GXImage::kFmtPng, &alpha, true, 1},
        {"named.jpg", png, GXImage::kFmtJpg, &alpha, true, 1},
        {"unknown.bin", png, GXImage::kFmtUnKnown, &alpha, true, 1},
        {"photo.jpg", encodeJpeg(plain), GXImage::kFmtJpg, &plain, false, 3},
        {"scan.tif", tif, GXImage::kFmtTiff, &alpha, true, 1},
        {"scan-opaque.tif", tiff(solid, false), GXImage::kFmtTiff, &solid, false, 0},
        {"lossless.webp", webp, GXImage::kFmtWebp, &alpha, false, 0},
        {"truncated.png", png.substr(0, png.size() / 2), GXImage::kFmtPng, nullptr, false, 0},
        {"truncated.webp", webp.substr(0, webp.size() / 2), GXImage::kFmtWebp, nullptr, false, 0},
        {"header.tif", tif.substr(0, 8), GXImage::kFmtTiff, nullptr, false, 0},
        {"empty.png", "", GXImage::kFmtPng, nullptr, false, 0},
        {"text.png", "not an image at all", GXImage::kFmtPng, nullptr, false, 0},
        {"png-as.webp", png, GXImage::kFmtWebp, nullptr, false, 0},
    };
    for (const Case& c : cases) {
        bundle(c.name, c.bytes);
        Image image;
        bool ok = image->initWithImageFile(c.name, c.format);
        ASSERT_EQ(ok, c.picture != nullptr) << c.name;
        // A refused file must leave the image empty, with neither a buffer nor a width set
        // halfway.
        if (!ok) {
            EXPECT_EQ(image->getData(), nullptr) << c.name;
            EXPECT_EQ(image->getWidth(), 0) << c.name;
            continue;
        }
        // Expected for opaque files too: the decoded data have four bytes a pixel whatever the
        // source held.
        EXPECT_TRUE(image->hasAlpha()) << c.name;
        EXPECT_EQ(image->isPremultipliedAlpha(), c.premultiplied) << c.name;
        EXPECT_EQ(image->getBitsPerComponent(), 8) << c.name;
        // The length counts pixels, not bytes: 20 for a 5 x 4 picture whose data take 80.
        EXPECT_EQ(image->getDataLen(), c.picture->width * c.picture->height) << c.name;
        expectPixels(image.image, *c.picture, c.premultiplied, c.tolerance, c.name);
    }
}

TEST_F(GXImageTest, ThreadSafeFormTakesTheFullPath)
{
    std::string path = bundle("a.png", encodePng(makePicture(2, 2, opaque), PngKind::Rgb8));
    Image image;
    EXPECT_TRUE(image->initWithImageFileThreadSafe(path.c_str(), GXImage::kFmtPng));
    EXPECT_EQ(image->getWidth(), 2);
}

TEST_F(GXImageTest, RawPixelsNeedSizeAndEnoughBytes)
{
    std::vector<unsigned char> pixels(2 * 3 * 4, 7);
    // 2 x 3 pixels need 24 bytes, so 23 are too few and more are accepted. The case of 100 claims
    // more than the vector holds, so the loader may read only the 24 it needs. The sides -2 and -3
    // have the positive product 6, which is why each side must be checked by itself.
    struct Case {
        int length, width, height;
        bool ok;
    } cases[] = {
        {24, 2, 3, true}, {100, 2, 3, true}, {23, 2, 3, false}, {24, 0, 3, false},
        {24, 2, 0, false}, {24, -2, -3, false}, {0, 2, 3, false},
    };
    for (const Case& c : cases) {
        Image image;
        bool ok = image->initWithImageData(pixels.data(), c.length, GXImage::kFmtRawData, c.width, c.height, 5);
        EXPECT_EQ(ok, c.ok) << c.length << " bytes, " << c.width << "x" << c.height;
        if (ok) {
            // The 5 is handed back as passed in, and byte 23 is the last one of the picture, so
            // the copy reached the end.
            EXPECT_EQ(image->getBitsPerComponent(), 5);
            EXPECT_TRUE(image->hasAlpha());
            EXPECT_FALSE(image->isPremultipliedAlpha());
            EXPECT_EQ(image->getData()[23], 7);
        }
    }
    Image image;
    EXPECT_FALSE(image->initWithImageData(nullptr, 24, GXImage::kFmtRawData, 2, 3, 8));
}

// The grey value wraps every 256 columns through the cast, which does no harm because the test
// looks only at whether the size is accepted.
void stripe(int x, int, uint8_t out[4])
{
    out[0] = out[1] = out[2] = static_cast<uint8_t>(x);
    out[3] = 255;
}

TEST_F(GXImageTest, ImagesBeyondTheTextureLimitAreRefused)
{
    int limit = gx::gxMaxImageSize();
    // A single row is enough to reach the limit and keeps the encoding cheap. limit + 1 has to
    // stay within WebP's own maximum side of 16383, or that encoder would have nothing to deliver.
    Picture atLimit = makePicture(limit, 1, stripe);
    Picture beyond = makePicture(limit + 1, 1, stripe);
    struct Case {
        std::string bytes;
        GXImage::EImageFormat format;
        bool ok;
    } cases[] = {
        {encodePng(atLimit, PngKind::Rgb8), GXImage::kFmtPng, true},
        {encodePng(beyond, PngKind::Rgb8), GXImage::kFmtPng, false},
        {encodeWebpLossless(beyond), GXImage::kFmtWebp, false},
        {tiff(beyond, false), GXImage::kFmtTiff, false},
        {encodeJpeg(beyond), GXImage::kFmtJpg, false},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        Image image;
        std::string& bytes = cases[i].bytes;
        EXPECT_EQ(image->initWithImageData(bytes.data(), static_cast<int>(bytes.size()), cases[i].format), cases[i].ok)
            << "case " << i;
    }
    // The buffer is large enough for the claimed width, so only the size limit can refuse it.
    std::vector<unsigned char> raw(static_cast<size_t>(limit + 1) * 4);
    Image image;
    EXPECT_FALSE(image->initWithImageData(raw.data(), static_cast<int>(raw.size()), GXImage::kFmtRawData, limit + 1, 1));
    // The product of these sides is 2 to the power of 80, which wraps to 0 in 64 bits, so a check
    // that only multiplied them would let them through.
    EXPECT_FALSE(gx::gxImageSizeAllowed(1ul << 40, 1ul << 40));
}

// A PNG of only its signature and header.
std::string pngHeaderOnly(png_uint_32 width, png_uint_32 height)
{
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng passes the string back to the write callback as its io pointer; the flush callback
    // has nothing to do for memory.
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t length) {
            static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<const char*>(data), length);
        },
        [](png_structp) {});
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // Writing ends after the header, without image data or an end chunk.
    png_write_info(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

// The PNG header followed by one image-data chunk of a few deflated rows.
std::string pngWithFewRows(png_uint_32 width, png_uint_32 height)
{
    std::string bytes = pngHeaderOnly(width, height);
    // One RGBA row with its leading filter byte: 4096 * 4 + 1 = 16385 bytes for a width of 4096.
    // Zero is also a valid filter type, meaning none.
    std::vector<unsigned char> rows(static_cast<size_t>(width) * 4 + 1, 0);
    uLongf length = compressBound(static_cast<uLong>(rows.size()));
    // Type and data stay in one string because the CRC covers both, but not the length field in
    // front of them.
    std::string chunk = "IDAT" + std::string(length, '\0');
    compress(reinterpret_cast<Bytef*>(&chunk[4]), &length, rows.data(), static_cast<uLong>(rows.size()));
    // compress() has lowered length from its upper bound to the real size, so the unused tail is
    // cut off before the CRC is taken.
    chunk.resize(4 + length);
    const uint32_t crc = static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(chunk.data()),
                                                     static_cast<uInt>(chunk.size())));
    // PNG stores its integers highest byte first, so the shifts run from 24 down to 0.
    auto bigEndian = [&bytes](uint32_t value) {
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes += static_cast<char>(value >> shift);
    };
    bigEndian(static_cast<uint32_t>(length));
    bytes += chunk;
    bigEndian(crc);
    return bytes;
}

TEST_F(GXImageTest, HugeDeclaredSizeIsRefusedBeforeDecoding)
{
    // Only a header: the declared size alone must be refused.
    std::string out = pngHeaderOnly(60000, 60000);
    Image image;
    EXPECT_FALSE(image->initWithImageData(out.data(), static_cast<int>(out.size()), GXImage::kFmtPng));
}

// A JPEG of the picture whose frame header claims another size.
std::string jpegClaiming(const Picture& picture, uint16_t width, uint16_t height)
{
    std::string bytes = encodeJpeg(picture);
    // FF C0 opens a baseline frame header: marker, two length bytes and one precision byte, then
    // the height at offset 5 and the width at offset 7, highest byte first. 4096 is written as 10
    // 00. If no complete header is found, the empty result makes the caller's ASSERT fail.
    const size_t frame = bytes.find("\xff\xc0");
    if (frame == std::string::npos || frame + 9 > bytes.size())
        return "";
    bytes[frame + 5] = static_cast<char>(height >> 8);
    bytes[frame + 6] = static_cast<char>(height);
    bytes[frame + 7] = static_cast<char>(width >> 8);
    bytes[frame + 8] = static_cast<char>(width);
    return bytes;
}

// A plain RGB TIFF of width × height whose first row only is stored.
std::string tiffFirstRowOnly(const std::string& scratch, uint32_t width, uint32_t height)
{
    TIFF* tiff = TIFFOpen(scratch.c_str(), "w");
    if (!tiff)
        return "";
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    // With one row in each strip, the single scanline written below fills strip 0 and the
    // remaining strips stay without data.
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 1);
    std::vector<uint8_t> row(static_cast<size_t>(width) * 3, 0x80);
    TIFFWriteScanline(tiff, row.data(), 0, 0);
    // Closing writes the TIFF directory, so it has to happen before the file is read back.
    TIFFClose(tiff);
    std::ifstream file(scratch, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// Headers within the texture limit whose data cannot make that many pixels
// are refused before the pixels are allocated (64 MB each here).
TEST_F(GXImageTest, HeadersClaimingMoreThanTheirDataAreRefusedBeforeAllocating)
{
    const int limit = gx::gxMaxImageSize();
    // The files claim sides of 4096, which must be within the limit; otherwise they would be
    // refused for their size and not for their missing data.
    ASSERT_EQ(limit, gx::kDefaultMaxImageSize);
    const Picture small = makePicture(16, 16, opaque);
    struct Case {
        const char* what;
        std::string bytes;
        GXImage::EImageFormat format;
    } cases[] = {
        {"PNG with one of 4096 rows", pngWithFewRows(4096, 4096), GXImage::kFmtPng},
        {"16 x 16 JPEG claiming 4096 x 4096", jpegClaiming(small, 4096, 4096), GXImage::kFmtJpg},
        {"TIFF with one of 4096 rows", tiffFirstRowOnly(m_writable.file("rows.tif"), 4096, 4096), GXImage::kFmtTiff},
    };
    for (Case& c : cases) {
        ASSERT_FALSE(c.bytes.empty()) << c.what;
        // Loads with a fresh Image each time, as it runs once for the result and once more under
        // the memory measurement.
        auto load = [&c] {
            Image image;
            return image->initWithImageData(c.bytes.data(), static_cast<int>(c.bytes.size()), c.format);
        };
        EXPECT_FALSE(load()) << c.what;
        const long long added = peakAddedMemory([&load] { load(); });
        EXPECT_GE(added, 0) << c.what;
        // 4096 x 4096 RGBA pixels take 64 MB, so even one full buffer would go far beyond these 16
        // MB.
        EXPECT_LT(added, 16ll << 20) << c.what;
    }
}

// Returns at most count bytes from the start of the file; a shorter file gives what it has, and
// one that cannot be opened gives an empty string.
std::string head(const std::string& path, size_t count)
{
    std::string bytes(count, '\0');
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return "";
    bytes.resize(std::fread(bytes.data(), 1, count, file));
    std::fclose(file);
    return bytes;
}

TEST_F(GXImageTest, SavedPngKeepsColoursOfPremultipliedImages)
{
    Picture alpha = makePicture(5, 4, withAlpha);
    bundle("alpha.png", encodePng(alpha, PngKind::Rgba8));
    Image image;
    ASSERT_TRUE(image->initWithImageFile("alpha.png"));
    std::string saved = m_writable.file("shot.png");
    ASSERT_TRUE(image->saveToFile(saved.c_str(), false));

    // The file holds straight colours again.
    png_image read = {};
    read.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&read, saved.c_str()));
    // The output format is set between the two read calls, because PNG_IMAGE_SIZE and the final
    // read both depend on it.
    read.format = PNG_FORMAT_RGBA;
    Picture back;
    back.width = static_cast<int>(read.width);
    back.height = static_cast<int>(read.height);
    back.rgba.resize(PNG_IMAGE_SIZE(read));
    ASSERT_TRUE(png_image_finish_read(&read, nullptr, back.rgba.data(), 0, nullptr));
    for (int y = 0; y < alpha.height; ++y) {
        for (int x = 0; x < alpha.width; ++x) {
            // Premultiplying by alpha 0 has wiped the colour, so there is nothing left to compare.
            if (alpha.at(x, y)[3] == 0)
                continue;
            // One step of a colour premultiplied at alpha 128 stands for about two steps of the
            // straight colour (255 / 128), hence the tolerance of 2.
            for (int c = 0; c < 4; ++c)
                EXPECT_NEAR(back.at(x, y)[c], alpha.at(x, y)[c], 2) << x << "," << y << " channel " << c;
        }
    }

    // Loading premultiplies once more; the result must be as close to the source picture as a
    // first load.
    Image reloaded;
    ASSERT_TRUE(reloaded->initWithImageFile(saved.c_str()));
    expectPixels(reloaded.image, alpha, true, 1, "reloaded");
}

TEST_F(GXImageTest, SaveChoosesTheFormatByName)
{
    bundle("alpha.png", encodePng(makePicture(5, 4, withAlpha), PngKind::Rgba8));
    Image image;
    ASSERT_TRUE(image->initWithImageFile("alpha.png"));
    // a.png.bak is still written as PNG, so the match is not tied to the end of the name, and a
    // name without an extension becomes JPEG. Alpha is lost with toRGB set and in JPEG files.
    struct Case {
        const char* name;
        bool toRGB;
        std::string signature;
        bool alphaKept;
    } cases[] = {
        {"a.png", false, "\x89PNG", true},
        {"a.png.bak", false, "\x89PNG", true},
        {"rgb.png", true, "\x89PNG", false},
        {"a.jpg", false, "\xff\xd8\xff", false},
        {"noext", false, "\xff\xd8\xff", false},
    };
    for (const Case& c : cases) {
        std::string path = m_writable.file(c.name);
        ASSERT_TRUE(image->saveToFile(path.c_str(), c.toRGB)) << c.name;
        EXPECT_EQ(head(path, c.signature.size()), c.signature) << c.name;
        Image back;
        // 1 << 20 is far more than a 5 x 4 picture needs, so head() returns the whole file. The
        // temporary string lives until the call has returned, which keeps the pointer valid.
        ASSERT_TRUE(back->initWithImageData(const_cast<char*>(head(path, 1 << 20).data()),
                                            static_cast<int>(head(path, 1 << 20).size())))
            << c.name;
        EXPECT_EQ(back->isPremultipliedAlpha(), c.alphaKept) << c.name;
        // The factor is 0 when alpha is kept and 1 when it is not, so the expected alpha is 0 or
        // 255.
        EXPECT_EQ(back->getData()[3], 255 * !c.alphaKept) << c.name << ": pixel (0, 0) is transparent";
    }
}

TEST_F(GXImageTest, AFilledImageIsNotFilledAgain)
{
    std::vector<unsigned char> pixels(16, 9);
    Image image;
    ASSERT_TRUE(image->initWithImageData(pixels.data(), 16, GXImage::kFmtRawData, 2, 2));
    // This buffer fits its 4 x 4 size exactly, so the refusal can come only from the image being
    // filled already. The first pixels must survive both attempts.
    std::vector<unsigned char> other(64, 1);
    EXPECT_FALSE(image->initWithImageData(other.data(), 64, GXImage::kFmtRawData, 4, 4));
    EXPECT_FALSE(image->initWithString("again", 10, 10));
    EXPECT_EQ(image->getWidth(), 2);
    EXPECT_EQ(image->getData()[0], 9);
}

TEST_F(GXImageTest, FailedSaveIsReported)
{
    std::vector<unsigned char> pixels(16, 255);
    Image image;
    ASSERT_TRUE(image->initWithImageData(pixels.data(), 16, GXImage::kFmtRawData, 2, 2));
    // The folder "missing" is not created, so neither the PNG nor the JPEG writer can open its
    // file.
    EXPECT_FALSE(image->saveToFile(m_writable.file("missing/a.png").c_str(), false));
    EXPECT_FALSE(image->saveToFile(m_writable.file("missing/a.jpg").c_str(), false));
    // Here the path is writable, but an image that was not filled has no pixels to save.
    Image empty;
    EXPECT_FALSE(empty->saveToFile(m_writable.file("e.png").c_str(), false));
}

}  // namespace
}  // namespace gxtest
