#ifndef GX_SUPPORT_MD5_MD5C_H
#define GX_SUPPORT_MD5_MD5C_H

#include <cstddef>
#include <cstdint>

// The MD5 message digest of RFC 1321.
struct MD5_CTX {
    uint32_t state[4];   // A, B, C, D
    uint32_t count[2];   // bits hashed so far, modulo 2^64, low word first
    uint8_t buffer[64];  // input not yet consumed by a whole block
};

void MD5cInit(MD5_CTX* context);
void MD5cUpdate(MD5_CTX* context, const uint8_t* input, size_t length);
// Writes the 16 digest bytes and clears the context.
void MD5cFinal(uint8_t digest[16], MD5_CTX* context);
// Folds one 64-byte block into the state.
void MD5Transform(uint32_t state[4], const uint8_t block[64]);

#endif
