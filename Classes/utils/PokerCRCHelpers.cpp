/*
 * Computes CRC-32 one byte at a time through a 256-entry table that both entry points share. crc
 * adds the starting and final complement around update_crc; a caller with data in pieces does both
 * itself.
 */
#include "Classes/utils/PokerCRCHelpers.h"

#include <array>
#include <cstdint>

namespace {

// Built on first use; C++ makes that first use thread-safe.
const std::array<uint32_t, 256>& crcTable()
{
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> entries{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int bit = 0; bit < 8; ++bit) {
                // Entry 128 shifts down to 1 in seven steps, and the eighth makes it 0xEDB88320.
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            entries[n] = c;
        }
        return entries;
    }();
    return table;
}

}  // namespace

unsigned long PokerCRCHelpers::update_crc(unsigned long crc, const unsigned char* data, unsigned length)
{
    if (data == nullptr) {
        return 0;
    }
    const std::array<uint32_t, 256>& table = crcTable();
    uint32_t c = static_cast<uint32_t>(crc);
    for (unsigned i = 0; i < length; ++i) {
        // The entry stands in for eight single-bit steps.
        c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    }
    return c;
}

unsigned long PokerCRCHelpers::crc(const unsigned char* data, unsigned length)
{
    if (data == nullptr) {
        return 0;
    }
    return update_crc(0xFFFFFFFFul, data, length) ^ 0xFFFFFFFFul;
}
