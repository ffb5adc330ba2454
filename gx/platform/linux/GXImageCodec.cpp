/*
 * Turns PNG, JPEG and TIFF data in memory into RGBA bitmaps, and RGB or RGBA pixels into PNG and
 * JPEG files. decode() picks a decoder by signature; each one reads the header, weighs the claimed
 * size against the limit and the length of the data, and only then allocates and fills the pixels.
 * The output struct is written only once decoding has succeeded, so a failure leaves it untouched
 * and frees the buffer. libpng and libjpeg report errors by longjmp to the setjmp of the running
 * function, while libtiff uses return values.
 */
#include "gx/platform/linux/GXImageCodec.h"

#include "gx/platform/GXImageSizeLimit.h"
#include "gx/platform/linux/FileUtil.h"
#include "gx/support/zip_support/ZipUtils.h"

#include <cstdio>  // jpeglib.h needs FILE
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <jpeglib.h>
#include <new>
#include <png.h>
#include <tiffio.h>

namespace gx {

namespace {

// Adding 127 rounds to the nearest value: colour 200 with alpha 128 gives (25600 + 127) / 255 =
// 100. With alpha 255 the colour stays as it is, with alpha 0 it becomes 0.
void premultiply(unsigned char* pixels, size_t count)
{
    for (size_t i = 0; i < count; ++i, pixels += 4) {
        unsigned int alpha = pixels[3];
        for (int c = 0; c < 3; ++c)
            pixels[c] = static_cast<unsigned char>((pixels[c] * alpha + 127) / 255);
    }
}

struct PngSource {
    const unsigned char* bytes;
    size_t length;
    size_t position;
};

void pngRead(png_structp png, png_bytep out, png_size_t count)
{
    PngSource* source = static_cast<PngSource*>(png_get_io_ptr(png));
    // position stays at or below length, so the subtraction cannot wrap. png_error does not
    // return, so the copy below runs only when enough bytes are left.
    if (count > source->length - source->position)
        png_error(png, "truncated");
    std::memcpy(out, source->bytes + source->position, count);
    source->position += count;
}

// libpng requires that an error handler does not return; this one jumps back to the setjmp in
// decodePng.
void pngFail(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void pngQuiet(png_structp, png_const_charp) {}

// 16-bit samples are scaled to 8 bits as they stand: files without colour
// information are taken as sRGB, whatever their depth.
bool decodePng(const unsigned char* bytes, size_t length, GXDecodedBitmap* out)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngFail, pngQuiet);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    PngSource source = {bytes, length, 0};
    // Volatile because it changes after setjmp: without that its value would be indeterminate
    // after a longjmp, and the delete[] in the failure branch needs it.
    unsigned char* volatile data = nullptr;
    // setjmp gives 0 on the direct call; a later libpng error comes back here with 1 and takes the
    // cleanup branch.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        delete[] data;
        return false;
    }
    png_set_read_fn(png, &source, pngRead);
    png_read_info(png, info);
    png_uint_32 width = png_get_image_width(png, info);
    png_uint_32 height = png_get_image_height(png, info);
    int colour = png_get_color_type(png, info);
    // Noted before the transforms are set, because the filler gives opaque images a fourth byte
    // too.
    bool alpha = (colour & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS);
    // The rows as stored (a filter byte and the packed samples each) come
    // out of the file's deflate data, so the file must be able to hold them.
    const uint64_t storedBytes = uint64_t(height) * (uint64_t(png_get_rowbytes(png, info)) + 1);
    // No transform is set yet, so the row size is that of the stored format: 100 x 50 pixels of
    // 8-bit RGB make 50 * (300 + 1) = 15050 bytes.
    if (!gxDecodedImageAllowed(width, height) || storedBytes > uint64_t(length) * kMaxDeflateRatio) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_expand(png);  // palette to RGB, tRNS to alpha, low grey depths to 8 bits
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    // Adds an opaque fourth byte only where the image has no alpha, so every row ends up with four
    // bytes a pixel.
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    int passes = png_set_interlace_handling(png);
    // Makes png_get_rowbytes report the transformed row. The check against stride below relies on
    // it, as a longer row would run past the buffer.
    png_read_update_info(png, info);
    size_t stride = static_cast<size_t>(width) * 4;
    data = new (std::nothrow) unsigned char[stride * height];
    if (!data || png_get_rowbytes(png, info) != stride) {
        png_destroy_read_struct(&png, &info, nullptr);
        delete[] data;
        return false;
    }
    // Interlaced images come row by row once per pass, each pass filling in more.
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < height; ++y)
            png_read_row(png, data + stride * y, nullptr);
    // May still fail and jump to the cleanup, which is why the bitmap is handed out only after it.
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    size_t pixels = static_cast<size_t>(width) * height;
    if (alpha)
        premultiply(data, pixels);
    out->width = width;
    out->height = height;
    out->data = data;
    out->premultiplied = alpha;
    return true;
}

// manager must stay the first member: libjpeg knows only its address, and jpegFail casts that back
// to the whole struct to find jump.
struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// Replaces libjpeg's default handler, which ends the process. It must not return either.
void jpegFail(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

void jpegQuiet(j_common_ptr, int) {}
void jpegQuietOutput(j_common_ptr) {}

// Huffman coding spends at least one bit on every 8 x 8 block of a
// component; the component sampled least has the fewest blocks. Arithmetic
// coding gives no such bound.
bool jpegDataCanHold(const jpeg_decompress_struct& info, size_t length)
{
    if (info.num_components < 1)
        return false;
    if (info.arith_code)
        return true;
    // Sampling factors run from 1 to 4, so the minimums start at the top and the maximums at the
    // bottom of that range.
    int hMax = 1, vMax = 1, hMin = 4, vMin = 4;
    for (int c = 0; c < info.num_components; ++c) {
        hMax = std::max(hMax, info.comp_info[c].h_samp_factor);
        vMax = std::max(vMax, info.comp_info[c].v_samp_factor);
        hMin = std::min(hMin, info.comp_info[c].h_samp_factor);
        vMin = std::min(vMin, info.comp_info[c].v_samp_factor);
    }
    // Blocks of the least sampled component, rounded up. For 1600 x 1200 with factors 2 and 1,
    // columns are (1600 + 15) / 16 = 100 and rows (1200 + 15) / 16 = 75; these 7500 blocks need at
    // least 938 bytes.
    const uint64_t columns = (uint64_t(info.image_width) * hMin + uint64_t(8) * hMax - 1) / (uint64_t(8) * hMax);
    const uint64_t rows = (uint64_t(info.image_height) * vMin + uint64_t(8) * vMax - 1) / (uint64_t(8) * vMax);
    return columns * rows <= uint64_t(length) * 8;
}

JpegError* quietErrors(JpegError* error)
{
    jpeg_std_error(&error->manager);
    error->manager.error_exit = jpegFail;
    error->manager.emit_message = jpegQuiet;
    error->manager.output_message = jpegQuietOutput;
    return error;
}

bool decodeJpeg(const unsigned char* bytes, size_t length, GXDecodedBitmap* out)
{
    jpeg_decompress_struct info;
    JpegError error;
    info.err = &quietErrors(&error)->manager;
    // Set before setjmp so a failure frees what was made.
    unsigned char* volatile data = nullptr;
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        delete[] data;
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes, static_cast<unsigned long>(length));
    jpeg_read_header(&info, TRUE);
    // The size and the sampling factors are known once the header is read. CMYK and YCCK are
    // refused because libjpeg does not convert them to RGB.
    if (!gxDecodedImageAllowed(info.image_width, info.image_height) || !jpegDataCanHold(info, length) ||
        info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // Has to stand between reading the header, which sets a default, and starting the
    // decompressor. libjpeg-turbo fills the fourth byte with 255.
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    size_t stride = static_cast<size_t>(info.output_width) * 4;
    data = new (std::nothrow) unsigned char[stride * info.output_height];
    if (!data) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // output_scanline is advanced by the library with each row read, so it serves as both loop
    // counter and row index.
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = data + stride * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    out->width = info.output_width;
    out->height = info.output_height;
    jpeg_destroy_decompress(&info);
    out->data = data;
    out->premultiplied = false;
    return true;
}

// The file libtiff sees, over bytes it does not own. tiffRead and tiffSeek keep position at or
// below length.
struct MemoryFile {
    const unsigned char* bytes;
    toff_t length;
    toff_t position;
};

tmsize_t tiffRead(thandle_t handle, void* buffer, tmsize_t size)
{
    MemoryFile* file = static_cast<MemoryFile*>(handle);
    toff_t left = file->length - file->position;
    toff_t count = size < 0 ? 0 : static_cast<toff_t>(size);
    // A read past the end is shortened: at position 90 of 100, a request for 20 bytes gives 10.
    if (count > left)
        count = left;
    std::memcpy(buffer, file->bytes + file->position, count);
    file->position += count;
    return static_cast<tmsize_t>(count);
}

tmsize_t tiffWrite(thandle_t, void*, tmsize_t)
{
    return 0;
}

toff_t tiffSeek(thandle_t handle, toff_t offset, int whence)
{
    MemoryFile* file = static_cast<MemoryFile*>(handle);
    toff_t base = whence == SEEK_CUR ? file->position : whence == SEEK_END ? file->length : 0;
    // toff_t is unsigned, so a negative offset arrives wrapped and the sum wraps back: -10 from
    // the end of 100 gives 90. A target before the start becomes a huge number and is refused
    // below.
    toff_t target = base + offset;
    if (target > file->length)
        return static_cast<toff_t>(-1);
    file->position = target;
    return target;
}

int tiffClose(thandle_t)
{
    return 0;
}

toff_t tiffSize(thandle_t handle)
{
    return static_cast<MemoryFile*>(handle)->length;
}

// A non-zero result tells libtiff that the message is dealt with, so its global handler stays
// silent.
int tiffQuiet(TIFF*, void*, const char*, const char*, va_list)
{
    return 1;
}

constexpr uint16_t kMaxTiffSamples = 4;

// The strips or tiles the directory names must fit in the file; stored
// plain (and not chroma-subsampled), they must hold every sample of the image.
bool tiffDataCanHold(TIFF* tiff, uint32_t width, uint32_t height, size_t length)
{
    const bool tiled = TIFFIsTiled(tiff) != 0;
    uint64_t* counts = nullptr;
    if (!TIFFGetField(tiff, tiled ? TIFFTAG_TILEBYTECOUNTS : TIFFTAG_STRIPBYTECOUNTS, &counts) || !counts)
        return false;
    const uint32_t pieces = tiled ? TIFFNumberOfTiles(tiff) : TIFFNumberOfStrips(tiff);
    uint64_t stored = 0;
    for (uint32_t i = 0; i < pieces; ++i) {
        // Compared with what is left instead of adding first, so the sum cannot overflow: with a
        // length of 1000 and 600 counted, a piece of 500 exceeds the remaining 400.
        if (counts[i] > length - stored)
            return false;
        stored += counts[i];
    }
    uint16_t compression = COMPRESSION_NONE;
    uint16_t photometric = PHOTOMETRIC_RGB;
    uint16_t samples = 1;
    uint16_t bits = 1;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_COMPRESSION, &compression);
    // Has no default in libtiff; when the tag is absent, photometric keeps the RGB set above.
    TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &photometric);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &bits);
    if (compression != COMPRESSION_NONE || photometric == PHOTOMETRIC_YCBCR)
        return true;
    // In bits: 10 x 10 pixels with 3 samples of 8 bits need 2400, which is 300 stored bytes.
    return stored * 8 >= uint64_t(width) * height * samples * bits;
}

bool decodeTiff(const unsigned char* bytes, size_t length, GXDecodedBitmap* out)
{
    MemoryFile file = {bytes, static_cast<toff_t>(length), 0};
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetErrorHandlerExtR(options, tiffQuiet, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options, tiffQuiet, nullptr);
    // No buffer of the library's own, a strip or a line of samples, may outgrow a decoded image.
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, static_cast<tmsize_t>(kMaxDecodedImageBytes));
    // The m in the mode turns memory mapping off, which fits the null map functions; all reading
    // goes through tiffRead.
    TIFF* tiff = TIFFClientOpenExt("memory", "rm", &file, tiffRead, tiffWrite, tiffSeek, tiffClose, tiffSize,
                                   nullptr, nullptr, options);
    TIFFOpenOptionsFree(options);
    if (!tiff)
        return false;
    uint32_t width = 0;
    uint32_t height = 0;
    uint16_t extraCount = 0;
    uint16_t* extraTypes = nullptr;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
    uint16_t samples = 1;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_EXTRASAMPLES, &extraCount, &extraTypes);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
    // More than RGBA's four samples a pixel is nothing this reader draws, and
    // each line of them would be read whole before the pixels are made.
    if (samples > kMaxTiffSamples || !gxDecodedImageAllowed(width, height) ||
        !tiffDataCanHold(tiff, width, height, length)) {
        TIFFClose(tiff);
        return false;
    }
    unsigned char* data = new (std::nothrow) unsigned char[static_cast<size_t>(width) * height * 4];
    // libtiff packs each pixel as A<<24 | B<<16 | G<<8 | R, premultiplying
    // unassociated alpha; on a little-endian machine that is R, G, B, A in memory.
    if (!data || !TIFFReadRGBAImageOriented(tiff, width, height, reinterpret_cast<uint32_t*>(data),
                                            ORIENTATION_TOPLEFT, 0)) {
        delete[] data;
        TIFFClose(tiff);
        return false;
    }
    TIFFClose(tiff);
    out->width = width;
    out->height = height;
    out->data = data;
    out->premultiplied = extraCount > 0;
    return true;
}

bool startsWith(const unsigned char* bytes, size_t length, const char* signature, size_t signatureLength)
{
    return length >= signatureLength && std::memcmp(bytes, signature, signatureLength) == 0;
}

}  // namespace

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "TIFF pixels are read as little-endian words");

bool GXImageCodec::decode(const unsigned char* bytes, size_t length, GXDecodedBitmap* out)
{
    if (!bytes || !out)
        return false;
    // Lengths are passed explicitly because the TIFF signatures contain a zero byte, at which
    // strlen would stop. II marks little-endian files and MM big-endian ones.
    if (startsWith(bytes, length, "\x89PNG\r\n\x1a\n", 8))
        return decodePng(bytes, length, out);
    if (startsWith(bytes, length, "\xff\xd8\xff", 3))
        return decodeJpeg(bytes, length, out);
    if (startsWith(bytes, length, "II*\0", 4) || startsWith(bytes, length, "MM\0*", 4))
        return decodeTiff(bytes, length, out);
    return false;
}

bool GXImageCodec::writePng(const std::string& path, const unsigned char* pixels, unsigned int width,
                            unsigned int height, bool alpha)
{
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    // Called with no buffer, this only works out the size; the second call encodes into the
    // buffer. The row stride of 0 means rows without padding.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels, 0, nullptr))
        return false;
    unsigned char* encoded = new (std::nothrow) unsigned char[size];
    bool ok = encoded && png_image_write_to_memory(&image, encoded, &size, 0, pixels, 0, nullptr) &&
              FileUtil::writeFileAtomically(path, encoded, size);
    delete[] encoded;
    return ok;
}

bool GXImageCodec::writeJpeg(const std::string& path, const unsigned char* pixels, unsigned int width,
                             unsigned int height)
{
    jpeg_compress_struct info;
    JpegError error;
    // Installed before the compressor is created, as creating it can already report an error.
    info.err = &quietErrors(&error)->manager;
    unsigned char* encoded = nullptr;
    unsigned long size = 0;
    if (setjmp(error.jump)) {
        jpeg_destroy_compress(&info);
        std::free(encoded);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &encoded, &size);
    info.image_width = width;
    info.image_height = height;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // Derives its settings from in_color_space, so the colour space is set before it, and the
    // quality after it because this call resets it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // libjpeg takes non-const rows but only reads them here. The cast to size_t keeps the
        // offset from overflowing 32 bits; row 2 of a 100 pixel wide image starts at byte 600.
        JSAMPROW row = const_cast<unsigned char*>(pixels) + static_cast<size_t>(info.next_scanline) * width * 3;
        jpeg_write_scanlines(&info, &row, 1);
    }
    // Writes the end of the stream and sets encoded and size to their final values, so the file is
    // written only after it.
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    bool ok = FileUtil::writeFileAtomically(path, encoded, size);
    // The memory destination allocates with malloc, hence free and not delete[].
    std::free(encoded);
    return ok;
}

}  // namespace gx
