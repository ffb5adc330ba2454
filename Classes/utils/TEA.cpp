/*
 * Enciphers and deciphers single blocks, each treated as two 32-bit halves that take turns
 * changing one another. decrypt runs the steps of encrypt backwards, so a change to one needs its
 * mirror in the other, with the same key and cycle count. All sums wrap modulo 2^32.
 */
#include "Classes/utils/TEA.h"

namespace {

uint32_t wordAt(const unsigned char* bytes)
{
    return uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | uint32_t(bytes[3]);
}

void putWord(uint32_t word, unsigned char* bytes)
{
    bytes[0] = static_cast<unsigned char>(word >> 24);
    bytes[1] = static_cast<unsigned char>(word >> 16);
    bytes[2] = static_cast<unsigned char>(word >> 8);
    bytes[3] = static_cast<unsigned char>(word);
}

}  // namespace

TEA::TEA(int cycles, bool flag, const uint32_t key[4])
    : m_cycles(cycles)
    , m_flag(flag)
    , m_key{key[0], key[1], key[2], key[3]}
{
}

void TEA::encrypt(const unsigned char* in, unsigned char* out) const
{
    uint32_t y = wordAt(in);
    uint32_t z = wordAt(in + 4);
    uint32_t sum = 0;
    for (int cycle = 0; cycle < m_cycles; ++cycle) {
        sum += kDelta;
        y += ((z << 4) + m_key[0]) ^ (z + sum) ^ ((z >> 5) + m_key[1]);
        // Uses the y just changed, which is why decrypt must restore z first.
        z += ((y << 4) + m_key[2]) ^ (y + sum) ^ ((y >> 5) + m_key[3]);
    }
    // Both halves were read before anything is written, so out may be in.
    putWord(y, out);
    putWord(z, out + 4);
}

void TEA::decrypt(const unsigned char* in, unsigned char* out) const
{
    uint32_t y = wordAt(in);
    uint32_t z = wordAt(in + 4);
    // The sum after the last cycle: 0xE3779B90 for 16 cycles, 0xC6EF3720
    // for 32. Counted as delta times the cycles (modulo 2^32) so that any
    // count deciphers what it enciphered.
    uint32_t sum = m_cycles > 0 ? kDelta * static_cast<uint32_t>(m_cycles) : 0;
    for (int cycle = 0; cycle < m_cycles; ++cycle) {
        z -= ((y << 4) + m_key[2]) ^ (y + sum) ^ ((y >> 5) + m_key[3]);
        y -= ((z << 4) + m_key[0]) ^ (z + sum) ^ ((z >> 5) + m_key[1]);
        // Lowered after both halves, the reverse of encrypt; it ends at 0.
        sum -= kDelta;
    }
    putWord(y, out);
    putWord(z, out + 4);
}
