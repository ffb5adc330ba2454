/*
 * Stores RGBA pixels as PNG, JPEG, TIFF or WebP, each through its own library. For PNG, JPEG and
 * TIFF the samples helper converts a row to the wanted channels, except that a palette PNG builds
 * index rows itself; WebP takes the RGBA buffer directly. libpng and libjpeg report errors by a
 * long jump, so their cleanup sits behind setjmp, while libtiff and libwebp report through return
 * values. Apart from the TIFF, which libtiff opens and closes, output files are owned by a File
 * and close when it goes out of scope.
 */
#include "tools/imagegen/Encoders.h"

#include <cstdio>  // jpeglib.h needs FILE
#include <jpeglib.h>
#include <png.h>
#include <tiffio.h>
#include <webp/encode.h>

#include <csetjmp>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace imagegen {

namespace {

// unique_ptr calls this only for a non-null pointer, so a failed fopen never reaches fclose.
struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<FILE, FileCloser>;

File openForWriting(const std::string& path, std::string* error)
{
    File file(std::fopen(path.c_str(), "wb"));
    if (!file)
        *error = "cannot write";
    return file;
}

// The weights add up to 256, so the shift by 8 divides by their sum and 128 rounds. White stays
// 255, as (255 × 256 + 128) >> 8 = 255, and pure red gives 77. Alpha plays no part.
unsigned char grey(const unsigned char* p)
{
    return static_cast<unsigned char>((p[0] * 77 + p[1] * 150 + p[2] * 29 + 128) >> 8);
}

// One row in the sample layout of the colour: 1 to 4 samples a pixel.
std::vector<unsigned char> samples(const Pixels& pixels, int y, Encoding::Colour colour)
{
    std::vector<unsigned char> row;
    for (int x = 0; x < pixels.width; ++x) {
        // Four bytes a pixel: in an image 10 wide, x = 3 in row 2 starts at (20 + 3) × 4 = 92.
        const unsigned char* p = &pixels.rgba[(static_cast<size_t>(y) * pixels.width + x) * 4];
        switch (colour) {
        case Encoding::Rgba: row.insert(row.end(), p, p + 4); break;
        case Encoding::Rgb: row.insert(row.end(), p, p + 3); break;
        case Encoding::Grey: row.push_back(grey(p)); break;
        case Encoding::GreyAlpha:
            row.push_back(grey(p));
            row.push_back(p[3]);
            break;
        // Leaves the row empty; writePng makes palette rows without calling this.
        case Encoding::Palette: break;
        }
    }
    return row;
}

}  // namespace

bool writePng(const std::string& path, const Pixels& pixels, const Encoding& encoding, std::string* error)
{
    File file = openForWriting(path, error);
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        *error = "libpng failed";
        return false;
    }
    png_init_io(png, file.get());

    // A palette image is written as indices into the colours in the order they come.
    std::vector<png_color> palette;
    std::vector<png_byte> alphas;
    // All rows are prepared before anything is written, because the palette is complete only after
    // the last pixel and has to come before the image data.
    std::vector<std::vector<png_byte>> rows(static_cast<size_t>(pixels.height));
    for (int y = 0; y < pixels.height; ++y) {
        std::vector<png_byte>& row = rows[static_cast<size_t>(y)];
        if (encoding.colour != Encoding::Palette) {
            row = samples(pixels, y, encoding.colour);
            if (encoding.deep) {
                // Each 8-bit sample v becomes the 16-bit v × 257, big-endian.
                std::vector<png_byte> wide;
                // Writing v twice is the same as v × 257: 0x80 becomes 0x8080 and 0xFF becomes
                // 0xFFFF, so full intensity stays full. The row doubles in length, as a depth of
                // 16 needs.
                for (png_byte v : row) {
                    wide.push_back(v);
                    wide.push_back(v);
                }
                row.swap(wide);
            }
            continue;
        }
        for (int x = 0; x < pixels.width; ++x) {
            const unsigned char* p = &pixels.rgba[(static_cast<size_t>(y) * pixels.width + x) * 4];
            size_t index = 0;
            // Alpha is part of the match, so one colour at two opacities takes two entries.
            // palette and alphas grow together and share their index.
            while (index < palette.size() && !(palette[index].red == p[0] && palette[index].green == p[1] &&
                                               palette[index].blue == p[2] && alphas[index] == p[3]))
                ++index;
            if (index == palette.size()) {
                // Here index equals the palette's size, so 256 means the table is full and this
                // pixel brings a 257th colour. Indices therefore stay within 0 to 255 and fit the
                // byte pushed below.
                if (index == 256) {
                    png_destroy_write_struct(&png, &info);
                    *error = "more than 256 colours for a palette";
                    return false;
                }
                palette.push_back(png_color{p[0], p[1], p[2]});
                alphas.push_back(p[3]);
            }
            row.push_back(static_cast<png_byte>(index));
        }
    }

    int type = PNG_COLOR_TYPE_RGB_ALPHA;
    switch (encoding.colour) {
    case Encoding::Rgba: break;
    case Encoding::Rgb: type = PNG_COLOR_TYPE_RGB; break;
    case Encoding::Grey: type = PNG_COLOR_TYPE_GRAY; break;
    case Encoding::GreyAlpha: type = PNG_COLOR_TYPE_GRAY_ALPHA; break;
    case Encoding::Palette: type = PNG_COLOR_TYPE_PALETTE; break;
    }
    // PNG allows at most 8 bits for a palette index, so deep has no effect on a palette image.
    const int depth = encoding.deep && encoding.colour != Encoding::Palette ? 16 : 8;
    png_set_IHDR(png, info, static_cast<png_uint_32>(pixels.width), static_cast<png_uint_32>(pixels.height), depth,
                 type, encoding.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (encoding.colour == Encoding::Palette) {
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
        // One alpha for each palette entry, in the same order.
        png_set_tRNS(png, info, alphas.data(), static_cast<int>(alphas.size()), nullptr);
    }
    std::vector<png_bytep> pointers;
    for (std::vector<png_byte>& row : rows)
        pointers.push_back(row.data());
    // libpng is given pointers into rows, not a copy, so rows and pointers must stay unchanged
    // until png_write_png has returned.
    png_set_rows(png, info, pointers.data());
    // Writes the header chunks, the image data and the end in one call, including the passes of an
    // interlaced image.
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

namespace {

// manager has to stay the first member: libjpeg knows only its address, and jpegFail casts that
// back to the whole struct to reach jump.
struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// Stands in for libjpeg's own error_exit, which would end the process. It must not return, since
// libjpeg does not expect to go on after an error.
void jpegFail(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

// Everything the compressor needs, read through one pointer so that nothing
// held across setjmp can be clobbered.
struct JpegJob {
    // Borrowed, like rows; writeJpeg owns both and keeps them alive during the call.
    FILE* file;
    const std::vector<std::vector<unsigned char>>* rows;
    JDIMENSION width;
    JDIMENSION height;
    bool grey;
    int quality;
    bool progressive;
};

bool compressJpeg(const JpegJob* job)
{
    jpeg_compress_struct info;
    JpegError failure;
    // The error manager is set up before jpeg_create_compress, as that call can already fail.
    // jpeg_std_error fills in all the handlers, so the replacement of error_exit has to follow it.
    info.err = jpeg_std_error(&failure.manager);
    failure.manager.error_exit = jpegFail;
    if (setjmp(failure.jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, job->file);
    info.image_width = job->width;
    info.image_height = job->height;
    info.input_components = job->grey ? 1 : 3;
    info.in_color_space = job->grey ? JCS_GRAYSCALE : JCS_RGB;
    // The defaults depend on in_color_space, so it is set before this call; quality and
    // progression come after it because the defaults would overwrite them.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, job->quality, TRUE);
    if (job->progressive)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    for (const std::vector<unsigned char>& row : *job->rows) {
        // The compressor only reads the row, but its interface takes a pointer to non-const.
        JSAMPROW pointer = const_cast<unsigned char*>(row.data());
        // Hands over one row a call, so rows must hold exactly height rows, each with width ×
        // input_components bytes.
        jpeg_write_scanlines(&info, &pointer, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

}  // namespace

bool writeJpeg(const std::string& path, const Pixels& pixels, const Encoding& encoding, std::string* error)
{
    File file = openForWriting(path, error);
    if (!file)
        return false;
    // Any colour other than Grey is stored as RGB. Alpha is left out without blending, so a
    // transparent pixel shows whatever red, green and blue it holds.
    const bool grey = encoding.colour == Encoding::Grey;
    std::vector<std::vector<unsigned char>> rows;
    for (int y = 0; y < pixels.height; ++y)
        rows.push_back(samples(pixels, y, grey ? Encoding::Grey : Encoding::Rgb));
    const JpegJob job = {file.get(), &rows, static_cast<JDIMENSION>(pixels.width),
                         static_cast<JDIMENSION>(pixels.height), grey, encoding.quality, encoding.progressive};
    if (!compressJpeg(&job)) {
        *error = "libjpeg failed";
        return false;
    }
    return true;
}

bool writeTiff(const std::string& path, const Pixels& pixels, const Encoding& encoding, std::string* error)
{
    // GreyAlpha and Palette are not written as such here; both fall through to Rgba.
    const Encoding::Colour colour = encoding.colour == Encoding::Rgb    ? Encoding::Rgb
                                    : encoding.colour == Encoding::Grey ? Encoding::Grey
                                                                        : Encoding::Rgba;
    // The handlers apply to the whole process, not to this file. With null, libtiff prints nothing
    // and errors show only in return values.
    TIFFSetErrorHandler(nullptr);
    TIFFSetWarningHandler(nullptr);
    TIFF* tiff = TIFFOpen(path.c_str(), "w");
    if (!tiff) {
        *error = "cannot write";
        return false;
    }
    // Must agree with the samples a pixel that the samples helper yields for this colour, since
    // the scanlines are read by this count.
    const uint16_t channels = colour == Encoding::Rgba ? 4 : colour == Encoding::Rgb ? 3 : 1;
    const uint16_t compression = encoding.compression == Encoding::Lzw       ? COMPRESSION_LZW
                                 : encoding.compression == Encoding::Deflate ? COMPRESSION_ADOBE_DEFLATE
                                                                             : COMPRESSION_NONE;
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(pixels.width));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(pixels.height));
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, channels);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, static_cast<uint16_t>(8));
    TIFFSetField(tiff, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, channels == 1 ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, compression);
    // Puts the whole image into a single strip.
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, static_cast<uint32_t>(pixels.height));
    if (channels == 4) {
        // Declares the fourth channel as alpha that has not been multiplied into the colours,
        // which is how Pixels holds it.
        const uint16_t extra = EXTRASAMPLE_UNASSALPHA;
        TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, &extra);
    }
    bool written = true;
    // Stops at the first row that fails; the file is still closed below before the error is
    // returned.
    for (int y = 0; y < pixels.height && written; ++y) {
        std::vector<unsigned char> row = samples(pixels, y, colour);
        written = TIFFWriteScanline(tiff, row.data(), static_cast<uint32_t>(y), 0) == 1;
    }
    TIFFClose(tiff);
    if (!written)
        *error = "libtiff failed";
    return written;
}

bool writeWebp(const std::string& path, const Pixels& pixels, const Encoding& encoding, std::string* error)
{
    uint8_t* encoded = nullptr;
    // Bytes from one row to the next, with no gap: a width of 10 gives 40.
    const int stride = pixels.width * 4;
    const size_t size =
        encoding.lossy
            ? WebPEncodeRGBA(pixels.rgba.data(), pixels.width, pixels.height, stride, static_cast<float>(encoding.quality),
                             &encoded)
            : WebPEncodeLosslessRGBA(pixels.rgba.data(), pixels.width, pixels.height, stride, &encoded);
    // A size of 0 is how libwebp reports failure. Encoding comes before the file is opened, so a
    // failure here leaves a file already at path as it was.
    if (size == 0) {
        WebPFree(encoded);
        *error = "libwebp failed";
        return false;
    }
    File file = openForWriting(path, error);
    const bool written = file && std::fwrite(encoded, 1, size, file.get()) == size;
    // The buffer was allocated by libwebp and is freed by it, whether or not the write succeeded.
    WebPFree(encoded);
    // When the file did not open, openForWriting has already set the reason, and this test keeps
    // it from being replaced.
    if (file && !written)
        *error = "short write";
    return written;
}

}  // namespace imagegen
