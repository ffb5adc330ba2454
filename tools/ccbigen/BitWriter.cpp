/*
 * Builds the bytes of a UI file in a growing vector, mixing bit-coded integers with whole bytes.
 * Signed and unsigned integers are first mapped to a positive code word; floats and texts are
 * reduced to integers and bytes. Code words, single bytes and appended blocks all leave the bit
 * position at 0, so the next item starts in a fresh byte. Values that do not fit their encoding
 * throw std::runtime_error.
 */
#include "tools/ccbigen/BitWriter.h"

#include <cmath>
#include <cstring>
#include <stdexcept>

namespace ccbigen {

void BitWriter::writeBit(bool bit)
{
    if (m_bitPos == 0) {
        m_bytes.push_back(0);
    }
    if (bit) {
        m_bytes.back() |= static_cast<unsigned char>(1u << m_bitPos);
    }
    m_bitPos = (m_bitPos + 1) % 8;
}

// n zero bits, then the n + 1 bits of the word from its leading one down.
void BitWriter::writeCodeWord(uint64_t word)
{
    // The word must not be 0, or the search for its leading bit would run past bit 0; both callers
    // pass at least 1. Word 5 has top 2 and is written as 0 0 1 0 1, which fills the byte as 0x14.
    int top = 63;
    while (!(word >> top & 1)) {
        --top;
    }
    for (int i = 0; i < top; ++i) {
        writeBit(false);
    }
    for (int i = top; i >= 0; --i) {
        writeBit(word >> i & 1);
    }
    // Drops the unused bits of the last byte, which are 0 because bytes are added as 0.
    m_bitPos = 0;
}

void BitWriter::writeUnsigned(uint64_t value)
{
    // Adding 1 to this value would wrap to 0, which has no leading bit.
    if (value == UINT64_MAX) {
        throw std::runtime_error("an unsigned integer too large to write");
    }
    writeCodeWord(value + 1);
}

void BitWriter::writeSigned(int64_t value)
{
    if (value > (INT64_MAX - 1) / 2 || value < -(INT64_MAX / 2)) {
        throw std::runtime_error("a signed integer too large to write");
    }
    // Interleaves the signs so that small magnitudes stay short: 0, -1, 1, -2, 2 become 1, 2, 3,
    // 4, 5.
    writeCodeWord(value > 0 ? static_cast<uint64_t>(value) * 2 + 1
                  : value < 0 ? static_cast<uint64_t>(-value) * 2
                              : 1);
}

void BitWriter::writeByte(unsigned char value)
{
    m_bytes.push_back(value);
    m_bitPos = 0;
}

void BitWriter::writeWord(uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        writeByte(static_cast<unsigned char>(value >> (8 * i)));
    }
}

void BitWriter::writeFloatAs(unsigned char type, double value)
{
    writeByte(type);
    // For these types the type byte is the whole encoding, and the value passed in is ignored.
    if (type <= 3) {
        return;
    }
    if (type == 4) {
        writeSigned(static_cast<int64_t>(value));
        return;
    }
    const float single = static_cast<float>(value);
    uint32_t bits = 0;
    std::memcpy(&bits, &single, sizeof bits);
    writeWord(bits);
}

void BitWriter::writeFloat(float value)
{
    if (value == 0 && !std::signbit(value)) {
        writeFloatAs(0, 0);
    } else if (value == 1) {
        writeFloatAs(1, 1);
    } else if (value == -1) {
        writeFloatAs(2, -1);
    } else if (value == 0.5f) {
        writeFloatAs(3, 0.5);
    } else if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 16777216.0f) {
        // Below 2^24 a single holds every whole number exactly; 16777216 itself is written as four
        // raw bytes.
        writeFloatAs(4, value);
    } else {
        writeFloatAs(5, value);
    }
}

void BitWriter::writeText(const std::string& text)
{
    if (text.size() > 0xFFFF) {
        throw std::runtime_error("a text longer than 65535 bytes");
    }
    writeByte(static_cast<unsigned char>(text.size() >> 8));
    writeByte(static_cast<unsigned char>(text.size() & 0xFF));
    for (char c : text) {
        writeByte(static_cast<unsigned char>(c));
    }
}

void BitWriter::append(const std::vector<unsigned char>& bytes)
{
    m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
    m_bitPos = 0;
}

}  // namespace ccbigen
