#ifndef EXTENSIONS_GXBREADER_GXBDATACURSOR_H
#define EXTENSIONS_GXBREADER_GXBDATACURSOR_H

#include <cstdint>
#include <string>

namespace gx {
namespace extension {

// Reads the primitives of a UI file from an immutable buffer: bits taken
// least significant first, Elias-gamma integers that end on a byte
// boundary, bytes, floats behind a type byte, texts behind a big-endian
// 16-bit length. Every read is checked against the end of the buffer; the
// first read that cannot be made records its fault and offset, and every
// later read fails too and yields zero.
class GXBDataCursor {
public:
    GXBDataCursor() = default;

    // Byte and bit position 0. The bytes must outlive the cursor's use.
    void attach(const unsigned char* bytes, unsigned long size);

    bool readUnsigned(uint64_t* value);
    bool readSigned(int64_t* value);
    bool readByte(unsigned char* value);
    bool readBool(bool* value);
    bool readFloat(float* value);
    bool readUTF8(std::string* text);
    // An unsigned count of items that each take at least one byte: a count
    // larger than the bytes left is refused before anyone allocates for it.
    bool readCount(unsigned int* count, const char* what);
    // Reads four bytes as a little-endian word.
    bool readWord(uint32_t* value);

    // Records the fault unless one is recorded already; always false.
    bool fail(const std::string& fault);
    bool failed() const { return m_bFailed; }
    const std::string& fault() const { return m_sFault; }
    unsigned long faultOffset() const { return m_nFaultOffset; }

    unsigned long bytesLeft() const { return m_nBytePos < m_nSize ? m_nSize - m_nBytePos : 0; }
    unsigned long size() const { return m_nSize; }
    long bytePosition() const { return m_bAttached ? static_cast<long>(m_nBytePos) : -1; }
    int bitPosition() const { return m_bAttached ? m_nBitPos : -1; }
    // Back to a position read before.
    void seek(unsigned long bytePos);

private:
    bool readCodeWord(uint64_t* word);
    void realign();

    const unsigned char* m_pBytes = nullptr;
    unsigned long m_nSize = 0;
    unsigned long m_nBytePos = 0;
    int m_nBitPos = 0;
    bool m_bAttached = false;
    bool m_bFailed = false;
    std::string m_sFault;
    unsigned long m_nFaultOffset = 0;
};

}  // namespace extension
}  // namespace gx

#endif
