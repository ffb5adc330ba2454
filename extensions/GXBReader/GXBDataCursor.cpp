/*
 * Decodes integers, floats, flags and texts from a byte buffer while tracking a byte position and
 * a bit position within that byte. attach comes first and resets both along with any fault.
 * Integers pass through readCodeWord and then realign, so the byte-based readers can assume they
 * start on a whole byte. Floats, texts and counts are built from those smaller readers. The first
 * call to fail sets a lasting flag that the basic readers test before touching the buffer, so a
 * caller may run several reads and check once at the end.
 */
#include "extensions/GXBReader/GXBDataCursor.h"

#include "extensions/GXBReader/GXBFormat.h"

#include <cstring>

namespace gx {
namespace extension {

void GXBDataCursor::attach(const unsigned char* bytes, unsigned long size)
{
    m_pBytes = bytes;
    // A null buffer is treated as empty, so the bounds checks stop a read before the pointer is
    // used.
    m_nSize = bytes ? size : 0;
    m_nBytePos = 0;
    m_nBitPos = 0;
    m_bAttached = true;
    m_bFailed = false;
    m_sFault.clear();
    m_nFaultOffset = 0;
}

// Moves the position without clearing a recorded fault, so reads after a failure keep failing.
void GXBDataCursor::seek(unsigned long bytePos)
{
    m_nBytePos = bytePos;
    m_nBitPos = 0;
}

bool GXBDataCursor::fail(const std::string& fault)
{
    // Later faults are mostly consequences of the first, so the first text and offset are kept.
    if (!m_bFailed) {
        m_bFailed = true;
        m_sFault = fault;
        m_nFaultOffset = m_nBytePos;
    }
    return false;
}

void GXBDataCursor::realign()
{
    // A code that ended exactly on a byte boundary has already moved on; stepping again would skip
    // a byte.
    if (m_nBitPos != 0) {
        m_nBitPos = 0;
        ++m_nBytePos;
    }
}

namespace {

// Each byte with its bits in the opposite order.
struct ReversedBytes {
    // Bits arrive least significant first, but the digits of a code come most significant first,
    // so pieces must be mirrored: 6 (00000110) becomes 96 (01100000).
    unsigned char table[256];
    ReversedBytes()
    {
        for (int i = 0; i < 256; ++i) {
            int reversed = 0;
            for (int bit = 0; bit < 8; ++bit) {
                reversed |= ((i >> bit) & 1) << (7 - bit);
            }
            table[i] = static_cast<unsigned char>(reversed);
        }
    }
};
const ReversedBytes kReversed;

}  // namespace

// The code word g: n zero bits, a one bit, then n bits, the first read the
// most significant. Taken a byte's worth at a time.
bool GXBDataCursor::readCodeWord(uint64_t* word)
{
    *word = 0;
    if (m_bFailed) {
        return false;
    }
    // Most codes are small and start a byte: up to three zeros, the one, as many bits.
    if (m_nBitPos == 0 && m_nBytePos < m_nSize && (m_pBytes[m_nBytePos] & 0x0F)) {
        // A one among the low four bits means n is at most 3, so the code's 2n + 1 bits, at most
        // 7, all lie in this byte. For byte 20 (00010100), n is 2 and piece is 2, which mirrors to
        // 64 and shifts down to 1, giving the word 4 + 1 = 5 and bit position 5.
        const unsigned int byte = m_pBytes[m_nBytePos];
        const int n = __builtin_ctz(byte);
        const unsigned int piece = (byte >> (n + 1)) & ((1u << n) - 1);
        *word = (uint64_t(1) << n) | (n ? kReversed.table[piece] >> (8 - n) : 0);
        m_nBitPos = 2 * n + 1;
        return true;
    }
    // The rest of the codes that fit in the next eight bytes, at once.
    if (m_nBitPos == 0 && m_nSize - m_nBytePos >= 8) {
        // Joining the bytes with the first one lowest keeps the stream's bit order, whatever the
        // byte order of the machine.
        const unsigned char* p = m_pBytes + m_nBytePos;
        uint64_t bits = 0;
        for (int i = 7; i >= 0; --i) {
            bits = bits << 8 | p[i];
        }
        // The count of trailing zeros is undefined for 0, so 64 stands in and sends the code to
        // the general loop.
        const int n = bits ? __builtin_ctzll(bits) : 64;
        // With n at most 31 the code takes at most 63 bits and fits in the eight bytes read.
        if (n < 32) {
            const uint64_t piece = (bits >> (n + 1)) & ((uint64_t(1) << n) - 1);
            uint64_t reversed = 0;
            // Mirroring four bytes, lowest first, leaves the digits at the top of a 32-bit field;
            // the shift by 32 - n brings them down.
            for (int i = 0; i < 4; ++i) {
                reversed = reversed << 8 | kReversed.table[(piece >> (8 * i)) & 0xFF];
            }
            *word = (uint64_t(1) << n) | (reversed >> (32 - n));
            // For n = 10 the code has 21 bits, which moves two bytes ahead and leaves bit position
            // 5.
            m_nBytePos += static_cast<unsigned long>((2 * n + 1) / 8);
            m_nBitPos = (2 * n + 1) % 8;
            return true;
        }
    }
    int zeros = 0;
    while (true) {
        if (m_nBytePos >= m_nSize) {
            return fail("an integer code runs past the end");
        }
        const unsigned int rest = static_cast<unsigned int>(m_pBytes[m_nBytePos]) >> m_nBitPos;
        // If no one bit remains in this byte, all its unread bits are zeros of the run, and the
        // count goes on in the next byte.
        const int run = rest ? __builtin_ctz(rest) : 8 - m_nBitPos;
        if (zeros + run > kGXBMaxLeadingZeroBits) {
            return fail("an integer code has more than 32 leading zero bits");
        }
        zeros += run;
        if (rest) {
            m_nBitPos += run;
            break;
        }
        m_nBitPos = 0;
        ++m_nBytePos;
    }
    // Past the one bit, then the n bits in byte-sized pieces.
    uint64_t value = 1;
    // As many digits follow the one bit as there were zeros before it.
    int left = zeros;
    if (++m_nBitPos == 8) {
        m_nBitPos = 0;
        ++m_nBytePos;
    }
    while (left > 0) {
        if (m_nBytePos >= m_nSize) {
            return fail("an integer code runs past the end");
        }
        // A piece ends at the byte boundary or with the last digit, whichever comes first.
        const int take = left < 8 - m_nBitPos ? left : 8 - m_nBitPos;
        const unsigned int piece = (static_cast<unsigned int>(m_pBytes[m_nBytePos]) >> m_nBitPos) & ((1u << take) - 1);
        value = (value << take) | (kReversed.table[piece] >> (8 - take));
        left -= take;
        m_nBitPos += take;
        if (m_nBitPos == 8) {
            m_nBitPos = 0;
            ++m_nBytePos;
        }
    }
    *word = value;
    return true;
}

// The smallest code word is 1, so subtracting 1 makes zero representable: word 5 reads as 4.
bool GXBDataCursor::readUnsigned(uint64_t* value)
{
    uint64_t word = 0;
    const bool ok = readCodeWord(&word);
    *value = ok ? word - 1 : 0;
    realign();
    return ok;
}

// Odd words are zero or positive and even ones negative: 1, 2, 3, 4 and 5 read as 0, -1, 1, -2 and
// 2.
bool GXBDataCursor::readSigned(int64_t* value)
{
    uint64_t word = 0;
    const bool ok = readCodeWord(&word);
    if (!ok) {
        *value = 0;
    } else if (word & 1) {
        *value = static_cast<int64_t>(word / 2);
    } else {
        *value = -static_cast<int64_t>(word / 2);
    }
    realign();
    return ok;
}

bool GXBDataCursor::readByte(unsigned char* value)
{
    *value = 0;
    if (m_bFailed) {
        return false;
    }
    if (m_nBytePos >= m_nSize) {
        return fail("a byte runs past the end");
    }
    *value = m_pBytes[m_nBytePos++];
    return true;
}

bool GXBDataCursor::readBool(bool* value)
{
    unsigned char byte = 0;
    const bool ok = readByte(&byte);
    *value = byte != 0;
    return ok;
}

bool GXBDataCursor::readWord(uint32_t* value)
{
    *value = 0;
    if (m_bFailed) {
        return false;
    }
    if (bytesLeft() < 4) {
        return fail("a 4-byte value runs past the end");
    }
    const unsigned char* p = m_pBytes + m_nBytePos;
    *value = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
             static_cast<uint32_t>(p[3]) << 24;
    m_nBytePos += 4;
    return true;
}

bool GXBDataCursor::readFloat(float* value)
{
    *value = 0;
    unsigned char type = 0;
    if (!readByte(&type)) {
        return false;
    }
    // Common values take just the type byte and whole numbers a signed code; any other type byte
    // is followed by the four raw bytes of the float.
    switch (type) {
    case kGXBFloat0:
        return true;
    case kGXBFloat1:
        *value = 1.0f;
        return true;
    case kGXBFloatMinus1:
        *value = -1.0f;
        return true;
    case kGXBFloat05:
        *value = 0.5f;
        return true;
    case kGXBFloatInteger: {
        int64_t integer = 0;
        const bool ok = readSigned(&integer);
        *value = static_cast<float>(integer);
        return ok;
    }
    default: {
        uint32_t bits = 0;
        if (!readWord(&bits)) {
            return false;
        }
        // Copying the bytes reinterprets the bits as a float without breaking the aliasing rules.
        std::memcpy(value, &bits, sizeof *value);
        return true;
    }
    }
}

bool GXBDataCursor::readUTF8(std::string* text)
{
    text->clear();
    unsigned char high = 0;
    unsigned char low = 0;
    if (!readByte(&high) || !readByte(&low)) {
        return false;
    }
    // The high byte comes first: 1 and 4 give a length of 260.
    const unsigned long length = static_cast<unsigned long>(high) * 256 + low;
    if (length > bytesLeft()) {
        return fail("a text runs past the end");
    }
    const char* start = reinterpret_cast<const char*>(m_pBytes + m_nBytePos);
    // The text is cut at its first zero byte, yet the position moves by the full stored length so
    // the next read starts after the field.
    const void* zero = std::memchr(start, 0, length);
    text->assign(start, zero ? static_cast<const char*>(zero) - start : length);
    m_nBytePos += length;
    return true;
}

bool GXBDataCursor::readCount(unsigned int* count, const char* what)
{
    uint64_t value = 0;
    *count = 0;
    if (!readUnsigned(&value)) {
        return false;
    }
    if (value > bytesLeft()) {
        return fail(std::string("a count of ") + what + " larger than the bytes left");
    }
    *count = static_cast<unsigned int>(value);
    return true;
}

}  // namespace extension
}  // namespace gx
