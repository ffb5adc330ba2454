/*
 * Builds a tiny MP4 in memory, innermost box first, because a box's header states the length of
 * its finished body.
 */
#include "tools/moviegen/MovieWriter.h"

#include <cstdint>

namespace moviegen {

namespace {

void putWord(std::string& out, uint64_t value, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::string box(const char* type, const std::string& body)
{
    std::string out;
    // The length counts the 8 header bytes too, so an empty body gives 8.
    putWord(out, 8 + body.size(), 4);
    out += type;
    return out + body;
}

}  // namespace

std::string movieBytes(unsigned int timescale, unsigned int duration, bool wide)
{
    std::string mvhd;
    // The version sits in the top byte, with the flags below it zero.
    putWord(mvhd, wide ? 0x01000000u : 0u, 4);
    // Creation and modification times.
    putWord(mvhd, 0, wide ? 8 : 4);
    putWord(mvhd, 0, wide ? 8 : 4);
    putWord(mvhd, timescale, 4);
    putWord(mvhd, duration, wide ? 8 : 4);
    mvhd += std::string(80, '\0');
    return box("ftyp", "isom") + box("free", "") + box("moov", box("mvhd", mvhd));
}

}  // namespace moviegen
