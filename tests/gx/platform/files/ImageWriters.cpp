/*
 * Turns an in-memory RGBA picture into the bytes of a PNG, JPEG, TIFF or WebP file. A caller
 * builds a Picture with makePicture and hands it to one of the encoders, which returns the whole
 * file as a string and keeps nothing between calls. PNG data is appended to that string as libpng
 * produces it, JPEG and WebP data is copied out of a buffer the library allocated, and TIFF data
 * goes through a scratch file.
 */
#include "tests/gx/platform/files/ImageWriters.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <jpeglib.h>
#include <png.h>
#include <stdexcept>
#include <tiffio.h>
#include <fstream>
#include <sstream>
#include <webp/encode.h>

namespace gxtest {

// The pixel function is called row by row and fills its four bytes in place. It is a plain
// function pointer, so a lambda passed here cannot capture. In a picture 4 wide, pixel (1, 2)
// starts at byte (2 * 4 + 1) * 4 = 36.
Picture makePicture(int width, int height, void (*pixel)(int x, int y, uint8_t out[4]))
{
    Picture picture;
    picture.width = width;
    picture.height = height;
    picture.rgba.resize(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixel(x, y, &picture.rgba[static_cast<size_t>((y * width + x) * 4)]);
    return picture;
}

namespace {

// The io pointer is the output string that encodePng registers, so that string must stay alive
// until png_write_end returns.
void appendPng(png_structp png, png_bytep data, png_size_t length)
{
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

// A string has nothing to flush, but passing null instead would select libpng's default flush,
// which treats the io pointer as a FILE*.
void flushNothing(png_structp) {}

}  // namespace

std::string encodePng(const Picture& picture, PngKind kind)
{
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png)))
        throw std::runtime_error("libpng failed");
    png_set_write_fn(png, &out, appendPng, flushNothing);
    int colour = PNG_COLOR_TYPE_RGB_ALPHA;
    int depth = 8;
    int channels = 4;
    if (kind == PngKind::Rgb8) {
        colour = PNG_COLOR_TYPE_RGB;
        channels = 3;
    } else if (kind == PngKind::GreyAlpha8) {
        colour = PNG_COLOR_TYPE_GRAY_ALPHA;
        channels = 2;
    } else if (kind == PngKind::PaletteTrns) {
        colour = PNG_COLOR_TYPE_PALETTE;
        channels = 1;
    } else if (kind == PngKind::Rgba16) {
        depth = 16;
    }
    bool interlaced = kind == PngKind::InterlacedRgba8;
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width), static_cast<png_uint_32>(picture.height), depth,
                 colour, interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);

    std::vector<png_color> palette;
    std::vector<png_byte> alphas;
    // The rows are all built before anything is written, because the palette is complete only
    // after the last pixel and has to precede the image data.
    std::vector<std::vector<png_byte>> rows(static_cast<size_t>(picture.height));
    for (int y = 0; y < picture.height; ++y) {
        std::vector<png_byte>& row = rows[static_cast<size_t>(y)];
        for (int x = 0; x < picture.width; ++x) {
            const uint8_t* p = picture.at(x, y);
            if (kind == PngKind::PaletteTrns) {
                // Colour and alpha are matched together, so one red with alpha 255 and again with
                // alpha 128 takes two entries. The index is stored in one byte, so a picture for
                // this kind may hold at most 256 distinct RGBA values.
                size_t index = 0;
                while (index < palette.size() &&
                       !(palette[index].red == p[0] && palette[index].green == p[1] && palette[index].blue == p[2] &&
                         alphas[index] == p[3]))
                    ++index;
                if (index == palette.size()) {
                    palette.push_back({p[0], p[1], p[2]});
                    alphas.push_back(p[3]);
                }
                row.push_back(static_cast<png_byte>(index));
            } else if (kind == PngKind::GreyAlpha8) {
                // Red is taken as the grey level, so green and blue are lost unless the picture is
                // already grey.
                row.push_back(p[0]);
                row.push_back(p[3]);
            } else if (kind == PngKind::Rgba16) {
                for (int c = 0; c < 4; ++c) {
                    // Writing the byte twice multiplies it by 257, so 0x80 becomes 0x8080 and 255
                    // becomes 65535. Both halves are equal, so PNG's big-endian sample order needs
                    // no handling.
                    row.push_back(p[c]);
                    row.push_back(p[c]);
                }
            } else {
                for (int c = 0; c < channels; ++c)
                    row.push_back(p[c]);
            }
        }
    }
    if (kind == PngKind::PaletteTrns) {
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
        png_set_tRNS(png, info, alphas.data(), static_cast<int>(alphas.size()), nullptr);
    }
    png_write_info(png, info);
    if (interlaced)
        png_set_interlace_handling(png);
    std::vector<png_bytep> pointers;
    for (auto& row : rows)
        pointers.push_back(row.data());
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

std::string encodeJpeg(const Picture& picture)
{
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(picture.width);
    info.image_height = static_cast<JDIMENSION>(picture.height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so that is set first. They also store chroma at half
    // resolution, which quality 100 does not undo.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(static_cast<size_t>(picture.width) * 3);
    while (info.next_scanline < info.image_height) {
        for (int x = 0; x < picture.width; ++x)
            std::memcpy(&row[static_cast<size_t>(x) * 3], picture.at(x, static_cast<int>(info.next_scanline)), 3);
        JSAMPROW pointer = row.data();
        jpeg_write_scanlines(&info, &pointer, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // The final buffer and size are known only after jpeg_finish_compress. The library allocated
    // the buffer with malloc and jpeg_destroy_compress does not release it, hence the free below.
    std::string out(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    return out;
}

std::string encodeTiff(const Picture& picture, bool alpha, const std::string& scratchPath)
{
    TIFF* tiff = TIFFOpen(scratchPath.c_str(), "w");
    if (!tiff)
        throw std::runtime_error("libtiff failed");
    uint16_t channels = alpha ? 4 : 3;
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(picture.width));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(picture.height));
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, channels);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, static_cast<uint32_t>(picture.height));
    if (alpha) {
        uint16_t extra = EXTRASAMPLE_UNASSALPHA;
        TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, &extra);
    }
    std::vector<uint8_t> row(static_cast<size_t>(picture.width) * channels);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x)
            std::memcpy(&row[static_cast<size_t>(x) * channels], picture.at(x, y), channels);
        TIFFWriteScanline(tiff, row.data(), static_cast<uint32_t>(y), 0);
    }
    // Closing writes out the remaining data and the directory, so it has to happen before the file
    // is read back.
    TIFFClose(tiff);
    std::ifstream file(scratchPath, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    std::remove(scratchPath.c_str());
    return bytes.str();
}

std::string encodeWebpLossless(const Picture& picture)
{
    uint8_t* output = nullptr;
    // The simple lossless call may still change the colour of fully transparent pixels; the others
    // come back exactly.
    size_t size = WebPEncodeLosslessRGBA(picture.rgba.data(), picture.width, picture.height, picture.width * 4, &output);
    if (size == 0)
        throw std::runtime_error("libwebp failed");
    std::string out(reinterpret_cast<const char*>(output), size);
    WebPFree(output);
    return out;
}

}  // namespace gxtest
