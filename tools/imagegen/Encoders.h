#ifndef TOOLS_IMAGEGEN_ENCODERS_H
#define TOOLS_IMAGEGEN_ENCODERS_H

#include <string>
#include <vector>

namespace imagegen {

// How an image is stored; each encoder reads the fields that concern it.
struct Encoding {
    enum Colour { Rgba, Rgb, Grey, GreyAlpha, Palette } colour = Rgba;
    bool deep = false;         // PNG: 16 bits a sample
    bool interlaced = false;   // PNG: Adam7
    bool progressive = false;  // JPEG
    int quality = 90;          // JPEG and lossy WebP, 1 to 100
    enum Compression { None, Lzw, Deflate } compression = None;  // TIFF
    bool lossy = false;        // WebP
};

// Straight RGBA pixels, rows top to bottom.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;
};

// Each writes the file at path; false with the reason in *error.
// A palette image takes at most 256 distinct colours.
bool writePng(const std::string& path, const Pixels& pixels, const Encoding& encoding, std::string* error);
// Colour is Rgb or Grey; alpha is dropped.
bool writeJpeg(const std::string& path, const Pixels& pixels, const Encoding& encoding, std::string* error);
// Colour is Rgba (unassociated alpha), Rgb or Grey.
bool writeTiff(const std::string& path, const Pixels& pixels, const Encoding& encoding, std::string* error);
bool writeWebp(const std::string& path, const Pixels& pixels, const Encoding& encoding, std::string* error);

}  // namespace imagegen

#endif
