/*
 * Builds the header and computes the pixel data length for PVR textures of versions 2 and 3, both
 * driven by one format table looked up by name. The length and header functions use the lookup
 * result without checking it, so a caller must first have the name accepted by knownPvrFormat. The
 * header does not compute the length itself; it takes the caller's figure, which only version 2
 * stores.
 */
#include "tools/texgen/PvrWriter.h"

#include <algorithm>

namespace texgen {

namespace {

struct Format {
    const char* name;
    uint32_t code2;
    uint64_t code3;
    uint32_t bitsPerPixel;
    bool alpha;
};

const Format kFormats[] = {
    {"bgra8888", 0x1A, 0x0808080861726762ull, 32, true},
    {"rgba8888", 0x12, 0x0808080861626772ull, 32, true},
    {"rgba4444", 0x10, 0x0404040461626772ull, 16, true},
    {"rgba5551", 0x11, 0x0105050561626772ull, 16, true},
    {"rgb565", 0x13, 0x0005060500626772ull, 16, false},
    {"rgb888", 0x15, 0x0008080800626772ull, 24, false},
    {"a8", 0x1B, 0x0000000800000061ull, 8, false},
    {"l8", 0x16, 0x000000080000006Cull, 8, false},
    {"la88", 0x17, 0x000008080000616Cull, 16, true},
};

const Format* findFormat(const std::string& name)
{
    for (const Format& format : kFormats) {
        if (name == format.name) {
            return &format;
        }
    }
    return nullptr;
}

void put32(std::string& out, uint32_t value)
{
    // Low byte first whatever the host's byte order: 52 becomes 34 00 00 00 in hex.
    for (int i = 0; i < 4; ++i) {
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

}  // namespace

bool knownPvrFormat(const std::string& format)
{
    return findFormat(format) != nullptr;
}

size_t pvrDataLength(const PvrImage& image)
{
    const Format* format = findFormat(image.format);
    size_t total = 0;
    uint32_t width = image.width;
    uint32_t height = image.height;
    for (uint32_t level = 0; level < image.levels; ++level) {
        // The clamp to 2 affects only the size, not the halving. A 4 x 1 rgb565 image with 3
        // levels counts as 4 x 2, 2 x 2 and 2 x 2 pixels, so 16 + 8 + 8 = 32 bytes.
        total += size_t(std::max(width, 2u)) * std::max(height, 2u) * format->bitsPerPixel / 8;
        width = std::max(width / 2, 1u);
        height = std::max(height / 2, 1u);
    }
    return total;
}

std::string pvrHeader(const PvrImage& image, size_t dataLength)
{
    const Format* format = findFormat(image.format);
    std::string out;
    if (image.version == 2) {
        put32(out, 52);
        put32(out, image.height);
        put32(out, image.width);
        // Needs levels of at least 1, as 0 would wrap to 0xFFFFFFFF.
        put32(out, image.levels - 1);
        put32(out, static_cast<uint32_t>(image.hasCode ? image.code : format->code2));
        put32(out, image.hasDataLength ? image.dataLength : static_cast<uint32_t>(dataLength));
        put32(out, format->bitsPerPixel);
        put32(out, 0);
        put32(out, 0);
        put32(out, 0);
        put32(out, image.hasAlphaMask ? image.alphaMask : (format->alpha ? 0xFF : 0));
        out += "PVR!";
        put32(out, 1);
        return out;
    }
    // Any version other than 2 gets this layout. The 64-bit code goes out as two words, low half
    // first.
    const uint64_t code = image.hasCode ? image.code : format->code3;
    out += "PVR\x03";
    put32(out, image.flags);
    put32(out, static_cast<uint32_t>(code));
    put32(out, static_cast<uint32_t>(code >> 32));
    put32(out, 0);  // colour space
    put32(out, 0);  // channel type
    put32(out, image.height);
    put32(out, image.width);
    put32(out, 1);  // depth
    put32(out, 1);  // surfaces
    put32(out, 1);  // faces
    put32(out, image.levels);
    put32(out, image.metadata);
    out.append(image.metadata, '\0');
    return out;
}

}  // namespace texgen
