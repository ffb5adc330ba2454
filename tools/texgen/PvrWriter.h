#ifndef TOOLS_TEXGEN_PVRWRITER_H
#define TOOLS_TEXGEN_PVRWRITER_H

#include <cstdint>
#include <string>

namespace texgen {

// What one "pvr" line of a description asks for.
struct PvrImage {
    int version = 2;             // 2 or 3
    std::string format;          // bgra8888 rgba8888 rgba4444 rgba5551 rgb565 rgb888 a8 l8 la88
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t levels = 1;         // v2: header field is levels - 1; v3: the field itself
    uint32_t flags = 0;          // v3 flags (2: premultiplied alpha)
    uint32_t metadata = 0;       // v3 metadata bytes written after the header
    bool hasCode = false;        // code overrides the format's code in the header
    uint64_t code = 0;
    bool hasDataLength = false;  // v2 header data length instead of the real one
    uint32_t dataLength = 0;
    bool hasAlphaMask = false;   // v2 alpha mask; by default 0xFF for formats with alpha
    uint32_t alphaMask = 0;
};

// Returns false when the format name is unknown.
bool knownPvrFormat(const std::string& format);

// Bytes the reader cuts for all levels: each level at least 2 x 2 pixels,
// width and height halved (never below 1) from one level to the next.
size_t pvrDataLength(const PvrImage& image);

// The 52-byte header (and for v3 the zero metadata) for pixel data of
// dataLength bytes.
std::string pvrHeader(const PvrImage& image, size_t dataLength);

}  // namespace texgen

#endif
