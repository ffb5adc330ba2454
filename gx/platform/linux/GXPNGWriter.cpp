/*
 * Encodes RGBA pixels through libpng from a table of row pointers, so flipping an image copies no
 * pixels. Failures after the file is opened share one cleanup and one log line.
 */
#include "gx/platform/linux/GXPNGWriter.h"

#include "gx/platform/GXCommon.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace gx {

bool gxWritePNG(const std::string& path, const unsigned char* rgba, int width, int height, bool bottomUp)
{
    if (!rgba || width <= 0 || height <= 0) {
        GXLog("cannot write %s: no image", path.c_str());
        return false;
    }
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        GXLog("cannot write %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    std::vector<png_const_bytep> rows(static_cast<size_t>(height));
    const size_t stride = static_cast<size_t>(width) * 4;
    // With height 3 and bottomUp, entries 0, 1, 2 point at memory rows 2, 1, 0.
    for (int y = 0; y < height; ++y)
        rows[static_cast<size_t>(y)] = rgba + stride * static_cast<size_t>(bottomUp ? height - 1 - y : y);
    bool written = false;
    // libpng reports an error by jumping back here with a nonzero value, which skips the block
    // while written is still false.
    if (info && !setjmp(png_jmpbuf(png))) {
        png_init_io(png, file);
        png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                     PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        png_write_rows(png, const_cast<png_bytepp>(rows.data()), static_cast<png_uint_32>(height));
        png_write_end(png, info);
        written = true;
    }
    png_destroy_write_struct(&png, info ? &info : nullptr);
    // Buffered bytes may reach the file only now, so a failing close fails the write too.
    if (std::fclose(file) != 0)
        written = false;
    if (!written)
        GXLog("cannot write %s: PNG encoding failed", path.c_str());
    return written;
}

}  // namespace gx
