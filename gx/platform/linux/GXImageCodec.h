#ifndef GX_PLATFORM_LINUX_GXIMAGECODEC_H
#define GX_PLATFORM_LINUX_GXIMAGECODEC_H

#include <cstddef>
#include <string>

namespace gx {

// A decoded bitmap: width × height pixels of R, G, B, A, rows top to bottom.
// Images with alpha come premultiplied; opaque ones carry 255 in A.
struct GXDecodedBitmap {
    unsigned int width = 0;
    unsigned int height = 0;
    unsigned char* data = nullptr;  // new[]; the receiver takes it over
    bool premultiplied = false;
};

// The platform's image decoder and encoders: PNG (libpng), JPEG
// (libjpeg-turbo) and TIFF (libtiff), told apart by their first bytes.
class GXImageCodec {
public:
    // False for unknown or broken data, for images whose size
    // gxDecodedImageAllowed refuses, for TIFF with more than four samples a
    // pixel and for headers claiming more pixels than the data can make (all
    // checked before allocating).
    static bool decode(const unsigned char* bytes, size_t length, GXDecodedBitmap* out);
    // pixels: width × height × (alpha ? 4 : 3) bytes, written as PNG atomically.
    static bool writePng(const std::string& path, const unsigned char* pixels, unsigned int width,
                         unsigned int height, bool alpha);
    // pixels: width × height × 3 bytes, written as JPEG of the best quality atomically.
    static bool writeJpeg(const std::string& path, const unsigned char* pixels, unsigned int width,
                          unsigned int height);
};

}  // namespace gx

#endif
