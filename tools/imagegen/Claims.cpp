/*
 * Writes small files whose headers state large dimensions or sample counts. writeClaim reads and
 * checks the words of one line, then hands over to the writer for its kind. The PNG goes through
 * libpng and really holds all its rows, which stay small because they compress well; the TIFF is
 * assembled byte by byte and holds the same short strip whatever size it states. Failure comes
 * back as false rather than ending the process.
 */
#include "tools/imagegen/Claims.h"

#include <png.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

namespace imagegen {

namespace {

bool writeBilevelPng(const std::string& path, uint32_t width, uint32_t height, std::string* error)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        *error = "cannot write " + path;
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // With no handlers given, libpng answers an error by jumping back to this setjmp, so this
    // block cleans up both after a failed creation and after an error in any later call.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        *error = "libpng failed on " + path;
        return false;
    }
    png_init_io(png, file);
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, width, height, 1, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // One bit a pixel, rounded up to whole bytes: a width of 10 takes (10 + 7) / 8 = 2. Zero bits
    // are black, and the same row is written each time, so memory does not grow with the height.
    const std::vector<png_byte> row((width + 7) / 8, 0);
    for (uint32_t y = 0; y < height; ++y)
        png_write_row(png, row.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0;
}

// Appends the low byte first whatever the host's byte order: 0x1234 becomes 0x34, 0x12.
void put16(std::vector<unsigned char>& out, uint16_t value)
{
    out.push_back(static_cast<unsigned char>(value));
    out.push_back(static_cast<unsigned char>(value >> 8));
}

void put32(std::vector<unsigned char>& out, uint32_t value)
{
    put16(out, static_cast<uint16_t>(value));
    put16(out, static_cast<uint16_t>(value >> 16));
}

// A little-endian TIFF with one directory of plain entries and one strip of
// a few deflated bytes.
bool writeSampleClaimTiff(const std::string& path, uint32_t width, uint32_t height, uint32_t samples,
                          std::string* error)
{
    unsigned char plain[16] = {};
    unsigned char strip[64];
    // Goes in as the buffer's capacity and comes back from compress as the bytes used; the
    // directory and the final copy rely on the second value.
    uLongf stripLength = sizeof strip;
    if (compress(strip, &stripLength, plain, sizeof plain) != Z_OK) {
        *error = "zlib failed";
        return false;
    }
    struct Entry {
        uint16_t tag;
        uint16_t type;  // 3 SHORT, 4 LONG
        uint32_t value;
    };
    constexpr uint16_t kShort = 3, kLong = 4;
    const uint32_t entries = 10;
    // The strip follows the directory directly: 8 header bytes, a 2-byte count, 10 entries of 12
    // bytes and a 4-byte next offset make 134. Adding an entry means raising the count above,
    // which moves the strip with it.
    const uint32_t stripOffset = 8 + 2 + entries * 12 + 4;
    // TIFF wants the entries in ascending order of tag.
    const Entry directory[entries] = {
        {256, kLong, width},  // image width
        {257, kLong, height},  // image length
        {258, kShort, 8},  // bits per sample
        {259, kShort, 8},  // deflate
        {262, kShort, 1},  // black is zero
        {273, kLong, stripOffset},
        {277, kShort, samples},
        {278, kLong, height},  // rows per strip
        {279, kLong, static_cast<uint32_t>(stripLength)},
        {284, kShort, 1},  // contiguous samples
    };
    // "II" marks little-endian order and 42 is TIFF's fixed number; the offset 8 after them puts
    // the directory right behind this header.
    std::vector<unsigned char> bytes = {'I', 'I', 42, 0};
    put32(bytes, 8);
    put16(bytes, static_cast<uint16_t>(entries));
    for (const Entry& entry : directory) {
        put16(bytes, entry.tag);
        put16(bytes, entry.type);
        put32(bytes, 1);
        // The value field is four bytes wide and a SHORT sits in its first two, so the rest is
        // filled with zeros to keep the entry at 12 bytes.
        if (entry.type == kShort) {
            put16(bytes, static_cast<uint16_t>(entry.value));
            put16(bytes, 0);
        } else {
            put32(bytes, entry.value);
        }
    }
    put32(bytes, 0);  // no next directory
    bytes.insert(bytes.end(), strip, strip + stripLength);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        *error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace

bool writeClaim(std::istringstream& words, const std::string& folder, std::string* error)
{
    std::string name;
    std::string kind;
    uint32_t width = 0;
    uint32_t height = 0;
    if (!(words >> name >> kind >> width >> height) || width == 0 || height == 0) {
        *error = "claim wants NAME KIND W H";
        return false;
    }
    const std::string path = folder + "/" + name;
    if (kind == "bilevel")
        return writeBilevelPng(path, width, height, error);
    // Read only for the kind that has it. The upper limit is the largest number the 16-bit SHORT
    // entry can hold.
    uint32_t samples = 0;
    if (kind == "tiff-samples") {
        if (!(words >> samples) || samples == 0 || samples > 65535) {
            *error = "tiff-samples wants SAMPLES from 1 to 65535";
            return false;
        }
        return writeSampleClaimTiff(path, width, height, samples, error);
    }
    *error = "unknown claim " + kind;
    return false;
}

}  // namespace imagegen
