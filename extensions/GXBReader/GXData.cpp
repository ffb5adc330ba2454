/*
 * Keeps a private heap copy of the caller's bytes; a null source or a zero size gives an object of
 * size zero.
 */
#include "extensions/GXBReader/GXData.h"

#include <cstring>

namespace gx {
namespace extension {

// At least one byte is allocated, so getBytes() is non-null even for an empty buffer.
GXData::GXData(const unsigned char* bytes, unsigned long size) : m_pBytes(new unsigned char[size ? size : 1]), m_nSize(size)
{
    if (size && bytes) {
        std::memcpy(m_pBytes, bytes, size);
    } else {
        m_nSize = 0;
    }
}

GXData::~GXData()
{
    delete[] m_pBytes;
}

}  // namespace extension
}  // namespace gx
