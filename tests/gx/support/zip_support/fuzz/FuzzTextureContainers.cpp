// Feeds arbitrary bytes to every texture container reader: as a file to the
// ".ccz", gzip and TGA readers, in memory to the inflater and Base64.
#include "gx/support/base64.h"
#include "gx/support/image_support/TGAlib.h"
#include "gx/support/zip_support/TextureKey.h"
#include "gx/support/zip_support/ZipUtils.h"

#include <unistd.h>  // Required for: mkstemp, write, close, unlink

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::string s_path;

void removeFile()
{
    unlink(s_path.c_str());
}

const std::string& inputPath()
{
    if (s_path.empty()) {
        char name[] = "/tmp/fuzz_texture_XXXXXX";
        close(mkstemp(name));
        s_path = name;
        std::atexit(removeFile);
        const gx::TextureKey& key = gx::kDevelopmentTextureKey;
        gx::ZipUtils::gxSetPvrEncryptionKey(key.parts[0], key.parts[1], key.parts[2], key.parts[3]);
    }
    return s_path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string& path = inputPath();
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        return 0;
    }
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    unsigned char* out = nullptr;
    gx::ZipUtils::gxInflateGXZFile(path.c_str(), &out);
    std::free(out);
    gx::ZipUtils::gxInflateGZipFile(path.c_str(), &out);
    std::free(out);
    gx::tgaDestroy(gx::tgaLoad(path.c_str()));

    std::vector<unsigned char> bytes(data, data + size);
    unsigned int length = 0;
    gx::ZipUtils::gxInflateMemoryWithHint(bytes.data(), static_cast<unsigned int>(size), &out, &length, 64);
    delete[] out;
    gx::base64Decode(bytes.data(), static_cast<unsigned int>(size), &out);
    delete[] out;
    return 0;
}
