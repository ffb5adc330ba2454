// Feeds arbitrary bytes to every texture container reader: as a file to the
// ".ccz", gzip and TGA readers, in memory to the inflater and Base64.
#include "gx/support/base64.h"
#include "gx/support/image_support/TGAlib.h"
#include "gx/support/zip_support/TextureKey.h"
#include "gx/support/zip_support/ZipUtils.h"
#include "tests/support/FuzzScratch.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The key is set once, before the first input, so every run decrypts with the same key and a
    // failing input can be replayed.
    const gx::TextureKey& key = gx::kDevelopmentTextureKey;
    gx::ZipUtils::gxSetPvrEncryptionKey(key.parts[0], key.parts[1], key.parts[2], key.parts[3]);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!gxfuzz::Scratch::write("input", data, size)) {
        return 0;
    }
    const std::string path = gxfuzz::Scratch::file("input");

    unsigned char* out = nullptr;
    gx::ZipUtils::gxInflateGXZFile(path.c_str(), &out);
    // The file readers' buffers go back with free, while those of the in-memory inflater and the
    // Base64 decoder below go back with delete[]; the pairs must not be mixed.
    std::free(out);
    gx::ZipUtils::gxInflateGZipFile(path.c_str(), &out);
    std::free(out);
    gx::tgaDestroy(gx::tgaLoad(path.c_str()));

    // A fuzz target must not change its input, so the in-memory decoders work on a copy, which
    // holds exactly size bytes.
    std::vector<unsigned char> bytes(data, data + size);
    unsigned int length = 0;
    gx::ZipUtils::gxInflateMemoryWithHint(bytes.data(), static_cast<unsigned int>(size), &out, &length, 64);
    delete[] out;
    gx::base64Decode(bytes.data(), static_cast<unsigned int>(size), &out);
    delete[] out;
    return 0;
}
