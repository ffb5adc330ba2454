/*
 * Declares the stdio reader that createReadFile hands out once isOpen confirms its stream.
 */
#ifndef LIBS_IO_SRC_CREADRESFILE_H
#define LIBS_IO_SRC_CREADRESFILE_H

#include "libs/io/src/IReadResFile.h"

#include <cstdio>
#include <string>

// A disk file read through stdio.
class CReadResFile : public IReadResFile {
public:
    explicit CReadResFile(const char* path);
    ~CReadResFile() override;

    int read(void* buffer, unsigned int count) override;
    bool seek(long position, bool relative = false) override;
    IReadResFile* clone() override;
    long getSize() const override { return m_size; }
    long getPos() const override;
    const char* getFileName() const override { return m_path.c_str(); }

    virtual bool isOpen() const { return m_file != nullptr; }
    virtual const char* getFullPath() const { return m_path.c_str(); }

private:
    // Owned here and closed by the destructor; null when opening failed.
    std::FILE* m_file = nullptr;
    // Measured at opening only, so a later change in the file's length does not show.
    long m_size = 0;
    std::string m_path;
};

#endif
