#ifndef GX_SUPPORT_ZIP_SUPPORT_XXTEA_H
#define GX_SUPPORT_ZIP_SUPPORT_XXTEA_H

#include <cstdint>

namespace gx {

// Enciphers a block of `words` 32-bit words in place with XXTEA (the
// corrected block TEA): 6 + 52 / words rounds, constant 0x9E3779B9, key
// words key[0..3]. Blocks of fewer than two words are left as they are.
void xxteaEncipher(uint32_t* block, int words, const uint32_t key[4]);

}  // namespace gx

#endif
