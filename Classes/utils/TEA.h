#ifndef CLASSES_UTILS_TEA_H
#define CLASSES_UTILS_TEA_H

#include <cstdint>

// The TEA block cipher over 8-byte blocks with a chosen number of cycles;
// the words of a block and of the output are big-endian. The save files
// use 16 cycles.
class TEA {
public:
    // `flag` is kept with the cipher and changes nothing.
    TEA(int cycles, bool flag, const uint32_t key[4]);

    // One block from `in` to `out`, which may be the same 8 bytes. A cycle
    // count below 1 copies the block.
    void encrypt(const unsigned char* in, unsigned char* out) const;
    void decrypt(const unsigned char* in, unsigned char* out) const;

    static constexpr uint32_t kDelta = 0x9E3779B9u;

private:
    int m_cycles;
    [[maybe_unused]] bool m_flag;
    uint32_t m_key[4];
};

#endif
