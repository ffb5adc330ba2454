/*
 * Mixes each word with its two neighbours and a key word, round after round, treating the block as
 * a ring.
 */
#include "gx/support/zip_support/XXTEA.h"

namespace gx {

void xxteaEncipher(uint32_t* v, int n, const uint32_t key[4])
{
    if (n < 2) {
        return;
    }
    constexpr uint32_t kDelta = 0x9E3779B9;
    // Short blocks get more rounds: 2 words take 32, 1024 words take 6.
    int rounds = 6 + 52 / n;
    uint32_t sum = 0;
    // The ring's last word is the left neighbour of word 0; afterwards z is the word just changed.
    uint32_t z = v[n - 1];
    do {
        sum += kDelta;
        const uint32_t e = (sum >> 2) & 3;
        for (int p = 0; p < n; ++p) {
            const uint32_t y = v[(p + 1) % n];
            const uint32_t mx = (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (key[(p & 3) ^ e] ^ z));
            z = v[p] += mx;
        }
    } while (--rounds);
}

}  // namespace gx
