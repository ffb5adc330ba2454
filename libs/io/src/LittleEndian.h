#ifndef LIBS_IO_SRC_LITTLEENDIAN_H
#define LIBS_IO_SRC_LITTLEENDIAN_H

#include <cstdint>

// Little-endian fields of the pack and table formats, whatever the machine's order.

inline uint16_t readLE16(const unsigned char* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

inline uint32_t readLE32(const unsigned char* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

inline void writeLE32(unsigned char* p, uint32_t value)
{
    for (int n = 0; n < 4; ++n) {
        p[n] = static_cast<unsigned char>(value >> (8 * n));
    }
}

#endif
