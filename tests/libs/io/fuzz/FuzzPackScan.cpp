// Scans a pack of arbitrary bytes and opens every entry it finds.
#include "libs/io/src/CPackResReader.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    char* bytes = new char[size + 1];
    std::memcpy(bytes, data, size);
    IReadResFile* file = createMemoryReadFile(bytes, static_cast<long>(size), "fuzz.bin", true);
    CPackResReader* pack = new CPackResReader(file, true, true);
    file->drop();

    const int count = pack->getFileCount() < 64 ? pack->getFileCount() : 64;
    for (int n = 0; n < count; ++n) {
        pack->findFile(pack->getFileInfo(n)->m_name);
        // Twice: fallback entries learn their offsets on the first open.
        for (int pass = 0; pass < 2; ++pass) {
            IReadResFile* entry = pack->openFile(n);
            if (entry) {
                char chunk[512];
                while (entry->read(chunk, sizeof chunk) > 0) {
                }
                entry->drop();
            }
        }
    }
    pack->findFile("./tables/Struct_String_Menu_zh.dbf");
    pack->drop();
    return 0;
}
