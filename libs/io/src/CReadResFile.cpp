/*
 * Opens a disk file in binary mode and measures it once, in the constructor. Reads, seeks and
 * position queries then share that one stream, so each read moves the place the next one starts
 * from. Without an open stream they answer 0 or false.
 */
#include "libs/io/src/CReadResFile.h"

CReadResFile::CReadResFile(const char* path)
    : m_path(path ? path : "")
{
    if (m_path.empty()) {
        return;
    }
    m_file = std::fopen(m_path.c_str(), "rb");
    if (m_file && std::fseek(m_file, 0, SEEK_END) == 0) {
        m_size = std::ftell(m_file);
        std::fseek(m_file, 0, SEEK_SET);
    }
    if (m_file && m_size < 0) {
        // A stream without a size (a folder, a pipe) is no file to read.
        std::fclose(m_file);
        m_file = nullptr;
        m_size = 0;
    }
}

CReadResFile::~CReadResFile()
{
    if (m_file) {
        std::fclose(m_file);
    }
}

int CReadResFile::read(void* buffer, unsigned int count)
{
    if (!m_file || count == 0) {
        return 0;
    }
    // Items are one byte long, so the result is a byte count, smaller than asked near the end of
    // the file.
    return static_cast<int>(std::fread(buffer, 1, count, m_file));
}

bool CReadResFile::seek(long position, bool relative)
{
    if (!m_file) {
        return false;
    }
    return std::fseek(m_file, position, relative ? SEEK_CUR : SEEK_SET) == 0;
}

long CReadResFile::getPos() const
{
    return m_file ? std::ftell(m_file) : 0;
}

IReadResFile* CReadResFile::clone()
{
    CReadResFile* copy = new CReadResFile(m_path.c_str());
    if (!copy->isOpen()) {
        copy->drop();
        return nullptr;
    }
    // The copy has its own stream starting at 0.
    copy->seek(getPos());
    return copy;
}

IReadResFile* createReadFile(const char* path)
{
    if (!path || !*path) {
        return nullptr;
    }
    CReadResFile* file = new CReadResFile(path);
    if (!file->isOpen()) {
        file->drop();
        return nullptr;
    }
    return file;
}
