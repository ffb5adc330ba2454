#ifndef TOOLS_CCBIGEN_BITWRITER_H
#define TOOLS_CCBIGEN_BITWRITER_H

#include <cstdint>
#include <string>
#include <vector>

namespace ccbigen {

// Writes the primitives of a UI file: bits least significant first,
// Elias-gamma integers that end on a byte boundary, bytes, floats behind a
// type byte, texts behind a big-endian 16-bit length.
class BitWriter {
public:
    void writeUnsigned(uint64_t value);
    void writeSigned(int64_t value);
    void writeByte(unsigned char value);
    void writeBool(bool value) { writeByte(value ? 1 : 0); }
    // The shortest encoding: 0, 1, -1 and 0.5 in the type byte, whole
    // numbers as a signed integer, anything else as a little-endian single.
    void writeFloat(float value);
    // A chosen encoding: type 0 to 3 alone, 4 with a signed integer, any
    // other type with the four bytes of the single.
    void writeFloatAs(unsigned char type, double value);
    void writeText(const std::string& text);
    void writeWord(uint32_t value);
    void append(const std::vector<unsigned char>& bytes);

    const std::vector<unsigned char>& bytes() const { return m_bytes; }

private:
    void writeBit(bool bit);
    void writeCodeWord(uint64_t word);

    std::vector<unsigned char> m_bytes;
    int m_bitPos = 0;  // 0: the next bit starts a new byte
};

}  // namespace ccbigen

#endif
