#ifndef LIBS_IO_SRC_IREADRESFILE_H
#define LIBS_IO_SRC_IREADRESFILE_H

#include "libs/io/src/IResReferenceCounted.h"

// A read-only file, used only through this interface and reference counted.
class IReadResFile : public IResReferenceCounted {
public:
    // Copies up to `count` bytes from the current position; gives the number copied.
    virtual int read(void* buffer, unsigned int count) = 0;
    // Moves to `position`, or by it when `relative`; true when the move succeeded.
    virtual bool seek(long position, bool relative = false) = 0;
    // A new file on the same contents at the same position (one reference), or null.
    virtual IReadResFile* clone() = 0;
    virtual long getSize() const = 0;
    virtual long getPos() const = 0;
    virtual const char* getFileName() const = 0;
    // The contents when they are in memory (and the position through `position`), else null.
    virtual const void* getBuffer(long* position) { (void)position; return nullptr; }
    virtual const void* getExternalBuffer(const char* name, long* size)
    {
        (void)name;
        (void)size;
        return nullptr;
    }
    virtual bool isAllInMemory() const { return false; }
};

// A file on disk, or null when the path is empty or cannot be opened.
IReadResFile* createReadFile(const char* path);

// A file over `size` bytes of `buffer`, position 0. With `owns` set the file
// frees the buffer (allocated with new char[]) when it is destroyed.
IReadResFile* createMemoryReadFile(void* buffer, long size, const char* name, bool owns);

#endif
