/*
 * Moves raw bytes in and out of one vector, with separate positions for reading and writing.
 */
#include "libs/io/src/ByteBuffer.h"

ByteBuffer::ByteBuffer()
{
    m_storage.reserve(kReservedBytes);
}

ByteBuffer::~ByteBuffer() = default;

void ByteBuffer::append(const void* bytes, size_t count)
{
    if (count == 0) {
        return;
    }
    // Grows only when needed: a write position moved back overwrites in place, one moved past the
    // end leaves a gap of zeros.
    if (m_storage.size() < m_wpos + count) {
        m_storage.resize(m_wpos + count);
    }
    std::memcpy(m_storage.data() + m_wpos, bytes, count);
    m_wpos += count;
}

void ByteBuffer::read(void* destination, size_t count)
{
    // Compare without forming m_rpos + count, which a position far past the
    // end could wrap.
    if (m_rpos <= m_storage.size() && count <= m_storage.size() - m_rpos) {
        // An empty vector may hand out a null pointer, which memcpy must not receive.
        if (count > 0) {
            std::memcpy(destination, m_storage.data() + m_rpos, count);
        }
    } else if (count > 0) {
        std::memset(destination, 0, count);
    }
    m_rpos += count;
}

void ByteBuffer::resize(size_t count)
{
    // Using assign also zeroes bytes that were already stored, which a plain vector resize would
    // keep.
    m_storage.assign(count, 0);
    m_rpos = 0;
    m_wpos = count;
}

void ByteBuffer::clear()
{
    m_storage.clear();
    m_rpos = 0;
    m_wpos = 0;
}
