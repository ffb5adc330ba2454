#ifndef GX_SUPPORT_IMAGE_SUPPORT_TGALIB_H
#define GX_SUPPORT_IMAGE_SUPPORT_TGALIB_H

#include <cstdint>

namespace gx {

enum {
    TGA_OK = 0,
    TGA_ERROR_FILE_OPEN = 1,
    TGA_ERROR_READING_FILE = 2,
    TGA_ERROR_INDEXED_COLOR = 3,
    TGA_ERROR_MEMORY = 4,
    TGA_ERROR_COMPRESSED_FILE = 5,
};

// A TGA image: pixels red first (stored BGR(A) is swapped), rows bottom up.
struct sImageTGA {
    int32_t status;
    uint8_t type;
    uint8_t pixelDepth;
    int16_t width;
    int16_t height;
    unsigned char* imageData;  // malloc'ed, owned; null unless status is TGA_OK
    int32_t flipped;
};

// Reads an uncompressed (types 2, 3) or run-length (type 10) TGA file with 8,
// 16, 24 or 32-bit pixels through the file utilities. Null only when the file
// cannot be read; otherwise status tells what went wrong. Nothing is
// allocated for an image wider or higher than gxMaxImageSize() or whose
// RGBA pixels would pass kMaxDecodedImageBytes (status TGA_ERROR_MEMORY) or for run-length data too short to make its pixels
// (TGA_ERROR_READING_FILE); each is logged.
sImageTGA* tgaLoad(const char* fileName);
// Frees the pixels and the record; null is accepted.
void tgaDestroy(sImageTGA* info);

}  // namespace gx

#endif
