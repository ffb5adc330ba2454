#ifndef TESTS_GX_PLATFORM_FILES_IMAGEWRITERS_H
#define TESTS_GX_PLATFORM_FILES_IMAGEWRITERS_H

#include <cstdint>
#include <string>
#include <vector>

namespace gxtest {

// Straight (not premultiplied) pixels, rows top to bottom.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width × height × 4

    const uint8_t* at(int x, int y) const { return &rgba[static_cast<size_t>((y * width + x) * 4)]; }
};

// A picture whose pixel (x, y) is given by the function.
Picture makePicture(int width, int height, void (*pixel)(int x, int y, uint8_t out[4]));

enum class PngKind { Rgba8, Rgb8, GreyAlpha8, PaletteTrns, Rgba16, InterlacedRgba8 };

// Encoded files made with the libraries' own encoders.
std::string encodePng(const Picture& picture, PngKind kind);
std::string encodeJpeg(const Picture& picture);             // alpha dropped, best quality
// Unassociated alpha; libtiff writes through a file at scratchPath, removed afterwards.
std::string encodeTiff(const Picture& picture, bool alpha, const std::string& scratchPath);
std::string encodeWebpLossless(const Picture& picture);

}  // namespace gxtest

#endif
