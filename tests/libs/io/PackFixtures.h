#ifndef TESTS_LIBS_IO_PACKFIXTURES_H
#define TESTS_LIBS_IO_PACKFIXTURES_H

#include "libs/io/src/IReadResFile.h"

#include <cstdlib>
#include <string>

namespace iotest {

// A file that tablegen wrote from the readable sources in fixtures/.
inline std::string fixture(const std::string& name)
{
    const char* folder = std::getenv("VELMORA_FIXTURES");
    return std::string(folder ? folder : ".") + "/" + name;
}

// The whole contents of a file, from its current position; drops the file.
inline std::string readAll(IReadResFile* file)
{
    std::string bytes;
    char chunk[256];
    int count;
    while ((count = file->read(chunk, sizeof chunk)) > 0) {
        bytes.append(chunk, static_cast<size_t>(count));
    }
    file->drop();
    return bytes;
}

}  // namespace iotest

#endif
