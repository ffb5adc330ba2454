// Loads arbitrary bytes as the user-defaults store file and writes it back.
// Loading and writing that file again must give the same bytes.
#include "gx/platform/linux/GXUserDefaultStore.h"
#include "tests/support/FuzzScratch.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string bytesOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The file as the store writes it after loading it.
std::string rewritten(const std::string& path)
{
    gx::GXUserDefaultStore store(path);
    if (!store.synchronize()) {
        std::fprintf(stderr, "the store cannot write its file\n");
        std::abort();
    }
    return bytesOf(path);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!gxfuzz::Scratch::write("UserDefaults.store", data, size)) {
        return 0;
    }
    const std::string path = gxfuzz::Scratch::file("UserDefaults.store");
    const std::string first = rewritten(path);
    if (rewritten(path) != first) {
        std::fprintf(stderr, "a store file changes when it is loaded and written again\n");
        std::abort();
    }
    return 0;
}
