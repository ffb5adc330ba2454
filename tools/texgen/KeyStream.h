#ifndef TOOLS_TEXGEN_KEYSTREAM_H
#define TOOLS_TEXGEN_KEYSTREAM_H

#include <cstdint>
#include <string>

namespace texgen {

// Enciphers (or deciphers: the same XOR) the words of bytes from offset
// start to the end as the engine's ".ccz" reader expects: the 1024-word
// XXTEA stream of the key, all of the first 512 words, then one in 64.
void applyKeyStream(std::string& bytes, size_t start, const uint32_t key[4]);

}  // namespace texgen

#endif
