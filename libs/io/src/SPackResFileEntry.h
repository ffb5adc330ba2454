#ifndef LIBS_IO_SRC_SPACKRESFILEENTRY_H
#define LIBS_IO_SRC_SPACKRESFILEENTRY_H

#include <cstdint>

// One entry of a table pack.
struct SPackResFileEntry {
    // Marks a local header offset that refers into an override pack instead:
    // bits 16 to 30 the override pack's number, bits 0 to 15 the entry's.
    static constexpr uint32_t kOverrideBit = 0x80000000u;

    uint32_t m_hash = 0;
    uint32_t m_localHeaderOffset = 0;
    const char* m_name = nullptr;
    // Distance from the local header to the data; 0 while not yet known.
    // 32 bits wide, as name and extra field may each take 65535 bytes.
    uint32_t m_dataOffset = 0;
    uint16_t m_method = 0;
    uint32_t m_uncompressedSize = 0;
    uint32_t m_compressedSize = 0;
};

#endif
