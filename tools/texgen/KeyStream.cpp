/*
 * XORs a buffer with words derived from the key alone, so applying it twice restores the bytes.
 * keyStream makes the words, and applyKeyStream decides which words of the buffer they touch.
 */
#include "tools/texgen/KeyStream.h"

#include <vector>

namespace texgen {

namespace {

std::vector<uint32_t> keyStream(const uint32_t key[4])
{
    // XXTEA over a zero block of 1024 words: 6 + 52 / 1024 = 6 rounds.
    const int n = 1024;
    std::vector<uint32_t> v(n, 0);
    const uint32_t delta = 0x9E3779B9;
    uint32_t sum = 0;
    uint32_t z = v[n - 1];
    for (int round = 0; round < 6 + 52 / n; ++round) {
        sum += delta;
        const uint32_t e = (sum >> 2) & 3;
        for (int p = 0; p < n; ++p) {
            // Updates run in place, so the last word's neighbour is v[0] as already changed in
            // this round.
            const uint32_t y = p == n - 1 ? v[0] : v[p + 1];
            v[p] += (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (key[(p & 3) ^ e] ^ z));
            z = v[p];
        }
    }
    return v;
}

// Takes the word lowest byte first, whatever the host's byte order.
void xorWord(std::string& bytes, size_t offset, uint32_t word)
{
    for (int i = 0; i < 4; ++i) {
        bytes[offset + i] = static_cast<char>(static_cast<unsigned char>(bytes[offset + i]) ^ ((word >> (8 * i)) & 0xFF));
    }
}

}  // namespace

void applyKeyStream(std::string& bytes, size_t start, const uint32_t key[4])
{
    if (bytes.size() < start) {
        return;
    }
    const std::vector<uint32_t> stream = keyStream(key);
    // One to three bytes left after the last whole word stay unchanged.
    const size_t words = (bytes.size() - start) / 4;
    size_t next = 512;
    for (size_t i = 0; i < words; ++i) {
        if (i < 512) {
            xorWord(bytes, start + 4 * i, stream[i]);
        } else if ((i - 512) % 64 == 0) {
            xorWord(bytes, start + 4 * i, stream[next]);
            next = (next + 1) % stream.size();
        }
    }
}

}  // namespace texgen
