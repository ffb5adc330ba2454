#ifndef LIBS_IO_SRC_CMEMORYREADRESFILE_H
#define LIBS_IO_SRC_CMEMORYREADRESFILE_H

#include "libs/io/src/IReadResFile.h"

#include <string>

// A read-only file over a block of memory.
class CMemoryReadResFile : public IReadResFile {
public:
    CMemoryReadResFile(void* buffer, long size, const char* name, bool owns);
    ~CMemoryReadResFile() override;

    int read(void* buffer, unsigned int count) override;
    bool seek(long position, bool relative = false) override;
    // Shares the buffer without owning it: this file must outlive the clone.
    IReadResFile* clone() override;
    long getSize() const override { return m_size; }
    long getPos() const override { return m_position; }
    const char* getFileName() const override { return m_name.c_str(); }
    const void* getBuffer(long* position) override;
    bool isAllInMemory() const override { return true; }

    virtual const char* getFullPath() const { return m_name.c_str(); }

private:
    char* m_buffer;
    bool m_owns;
    long m_size;
    long m_position = 0;
    std::string m_name;
};

#endif
