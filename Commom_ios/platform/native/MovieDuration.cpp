/*
 * Works out a movie's length from its header, without decoding anything. The file is a series of
 * nested boxes, each opening with a big-endian size and a four-letter type. readMovieDuration
 * calls findBox over the whole file, then again inside the box found, and divides the duration by
 * the timescale it reads there. On failure it returns false and leaves *seconds untouched.
 */
#include "Commom_ios/platform/native/MovieDuration.h"

#include <algorithm>
#include <cstdint>
#include <fstream>

namespace {

// Takes up to 8 bytes, the most a uint64_t holds: 00 00 03 E8 gives 1000.
uint64_t bigEndian(const unsigned char* bytes, int count)
{
    uint64_t value = 0;
    for (int i = 0; i < count; ++i)
        value = value << 8 | bytes[i];
    return value;
}

// Finds the box of that type among the boxes in [begin, end); on success
// `body` and `bodyEnd` bound its content.
bool findBox(std::ifstream& in, uint64_t begin, uint64_t end, const char* type, uint64_t* body, uint64_t* bodyEnd)
{
    uint64_t at = begin;
    while (at + 8 <= end) {
        unsigned char header[16];
        in.seekg(static_cast<std::streamoff>(at));
        if (!in.read(reinterpret_cast<char*>(header), 8))
            return false;
        uint64_t size = bigEndian(header, 4);
        uint64_t headerSize = 8;
        // A size of 1 means that the real one follows the type as 64 bits, which makes the header
        // 16 bytes long.
        if (size == 1) {
            if (!in.read(reinterpret_cast<char*>(header + 8), 8))
                return false;
            size = bigEndian(header + 8, 8);
            headerSize = 16;
        } else if (size == 0) {
            size = end - at;  // the box runs to the end
        }
        // A box at least as long as its header moves `at` forward, so the loop ends. Comparing
        // with end - at avoids the overflow that at + size could have with a huge 64-bit size.
        if (size < headerSize || size > end - at)
            return false;
        if (std::equal(header + 4, header + 8, type)) {
            *body = at + headerSize;
            *bodyEnd = at + size;
            return true;
        }
        at += size;
    }
    return false;
}

}  // namespace

bool readMovieDuration(const std::string& path, double* seconds)
{
    // Opened at its end, so that tellg gives the file's size.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return false;
    const uint64_t fileSize = static_cast<uint64_t>(in.tellg());
    uint64_t moov = 0, moovEnd = 0, mvhd = 0, mvhdEnd = 0;
    if (!findBox(in, 0, fileSize, "moov", &moov, &moovEnd) || !findBox(in, moov, moovEnd, "mvhd", &mvhd, &mvhdEnd))
        return false;
    unsigned char fields[32];
    in.seekg(static_cast<std::streamoff>(mvhd));
    const uint64_t available = mvhdEnd - mvhd;
    const std::streamsize wanted = static_cast<std::streamsize>(std::min<uint64_t>(available, sizeof fields));
    if (available < 20 || !in.read(reinterpret_cast<char*>(fields), wanted))
        return false;
    // Version 0: 32-bit times; version 1: 64-bit times and duration.
    const bool wide = fields[0] == 1;
    if (wide && available < 32)
        return false;
    // In version 0, a timescale of 600 and a duration of 54000 give 90 seconds.
    const uint64_t timescale = bigEndian(fields + (wide ? 20 : 12), 4);
    const uint64_t duration = wide ? bigEndian(fields + 24, 8) : bigEndian(fields + 16, 4);
    if (timescale == 0)
        return false;
    *seconds = static_cast<double>(duration) / static_cast<double>(timescale);
    return true;
}
