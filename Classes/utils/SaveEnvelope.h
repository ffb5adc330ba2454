#ifndef CLASSES_UTILS_SAVEENVELOPE_H
#define CLASSES_UTILS_SAVEENVELOPE_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The envelope of a save file: check word, length L of the cipher text,
// then the plain text padded with zeros to L (a multiple of 8) and
// enciphered with 16-cycle TEA. Integers are 32-bit little-endian.
namespace saveenvelope {

constexpr size_t kHeaderSize = 8;
constexpr size_t kBlockSize = 8;
constexpr int kCycles = 16;
constexpr size_t kSuffixLength = 13;

// The cipher key and the check suffix: deployment settings.
struct Secrets {
    uint32_t key[4];
    std::string suffix;  // kSuffixLength printable ASCII characters
};

// DEVELOPMENT VALUES, not secrets: used by tests, fixtures and builds that
// configure none.
extern const Secrets kDevelopmentSecrets;

// CRC-32 of the decimal digits of the cipher text's CRC-32 followed by the suffix.
uint32_t CheckWord(const unsigned char* cipher, size_t length, const std::string& suffix);

// The whole file for a plain text; false, `file` untouched, when the
// padded length does not fit in 32 bits.
bool Seal(const unsigned char* plain, size_t length, const Secrets& secrets, std::vector<unsigned char>& file);

// Deciphers whole blocks in place; `length` is a multiple of 8.
void Decipher(unsigned char* bytes, size_t length, const uint32_t key[4]);

}  // namespace saveenvelope

#endif
