/*
 * Decodes Base64 text into a buffer handed to the caller. The public function sizes and allocates
 * the buffer, and the inner loop gathers 6-bit values into groups of four, writing three bytes a
 * group; an error there makes the public function release the buffer.
 */
#include "gx/support/base64.h"

#include <climits>
#include <cstdint>
#include <new>

namespace gx {

namespace {

int alphabetValue(unsigned char c)
{
    if (c >= 'A' && c <= 'Z') {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 26;
    }
    if (c >= '0' && c <= '9') {
        return c - '0' + 52;
    }
    if (c == '+') {
        return 62;
    }
    if (c == '/') {
        return 63;
    }
    return -1;
}

// Returns the number of errors: 1 when a lone character precedes the "=".
int _base64Decode(const unsigned char* in, unsigned int inLength, unsigned char* out, unsigned int* outLength)
{
    uint32_t bits = 0;
    int pending = 0;
    unsigned int written = 0;
    for (unsigned int i = 0; i < inLength; ++i) {
        if (in[i] == '=') {
            if (pending == 1) {
                *outLength = written;
                return 1;
            }
            // Two characters hold 12 bits, of which the low 4 are padding: "TQ==" gathers 19 and
            // 16, so bits is 1232 and 1232 >> 4 is 77, the letter M. Three characters hold 18 bits
            // and drop 2.
            if (pending == 2) {
                out[written++] = static_cast<unsigned char>(bits >> 4);
            } else if (pending == 3) {
                out[written++] = static_cast<unsigned char>(bits >> 10);
                out[written++] = static_cast<unsigned char>(bits >> 2);
            }
            break;
        }
        const int value = alphabetValue(in[i]);
        if (value < 0) {
            // Skipping leaves pending alone, so a line break may fall inside a group.
            continue;
        }
        bits = (bits << 6 | uint32_t(value)) & 0xFFFFFF;
        if (++pending == 4) {
            out[written++] = static_cast<unsigned char>(bits >> 16);
            out[written++] = static_cast<unsigned char>(bits >> 8);
            out[written++] = static_cast<unsigned char>(bits);
            bits = 0;
            pending = 0;
        }
    }
    *outLength = written;
    return 0;
}

}  // namespace

int base64Decode(const unsigned char* in, unsigned int inLength, unsigned char** out)
{
    // 64-bit arithmetic keeps the product from wrapping. The extra byte gives even empty input a
    // buffer, so a result of 0 with a non-null pointer means no data rather than failure.
    const uint64_t capacity = uint64_t(inLength) * 3 / 4 + 1;
    *out = capacity <= INT_MAX ? new (std::nothrow) unsigned char[capacity] : nullptr;
    if (!*out) {
        return 0;
    }
    unsigned int outLength = 0;
    if (_base64Decode(in, inLength, *out, &outLength) != 0) {
        delete[] *out;
        *out = nullptr;
        return 0;
    }
    return static_cast<int>(outLength);
}

}  // namespace gx
