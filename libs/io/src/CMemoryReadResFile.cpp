/*
 * Serves a block of memory through the file interface. Reads and seeks share one position that
 * stays between 0 and the size, and the ownership flag decides whether the destructor frees the
 * block.
 */
#include "libs/io/src/CMemoryReadResFile.h"

#include <cstring>

CMemoryReadResFile::CMemoryReadResFile(void* buffer, long size, const char* name, bool owns)
    : m_buffer(static_cast<char*>(buffer))
    , m_owns(owns)
    , m_size(size < 0 ? 0 : size)
    , m_name(name ? name : "")
{
}

CMemoryReadResFile::~CMemoryReadResFile()
{
    if (m_owns) {
        // An owned buffer must therefore come from new char[].
        delete[] m_buffer;
    }
}

int CMemoryReadResFile::read(void* buffer, unsigned int count)
{
    long available = m_size - m_position;
    // Reads near the end are cut short: at position 8 of 10, a request for 5 bytes copies and
    // returns 2.
    long amount = static_cast<long>(count) < available ? static_cast<long>(count) : available;
    if (amount < 1) {
        return 0;
    }
    std::memcpy(buffer, m_buffer + m_position, static_cast<size_t>(amount));
    m_position += amount;
    return static_cast<int>(amount);
}

bool CMemoryReadResFile::seek(long position, bool relative)
{
    long target = position;
    if (relative) {
        // Guard the addition: a far relative move fails instead of wrapping.
        if ((position > 0 && position > m_size - m_position) || (position < 0 && position < -m_position)) {
            return false;
        }
        target = m_position + position;
    }
    // The end itself is a valid position. A failed seek leaves the old position in place.
    if (target < 0 || target > m_size) {
        return false;
    }
    m_position = target;
    return true;
}

IReadResFile* CMemoryReadResFile::clone()
{
    CMemoryReadResFile* copy = new CMemoryReadResFile(m_buffer, m_size, m_name.c_str(), false);
    // The clone starts where this file stands, then moves independently.
    copy->m_position = m_position;
    return copy;
}

const void* CMemoryReadResFile::getBuffer(long* position)
{
    if (position) {
        *position = m_position;
    }
    return m_buffer;
}

IReadResFile* createMemoryReadFile(void* buffer, long size, const char* name, bool owns)
{
    return new CMemoryReadResFile(buffer, size, name, owns);
}
