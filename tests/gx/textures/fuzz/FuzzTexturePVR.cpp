// Loads arbitrary bytes as a PVR texture on a headless GL context, once as a
// plain ".pvr" file and once through the ".ccz" container (the same bytes
// under a second name).
#include "gx/GXConfiguration.h"
#include "gx/platform/linux/GXHeadlessContext.h"
#include "gx/support/zip_support/TextureKey.h"
#include "gx/support/zip_support/ZipUtils.h"
#include "gx/textures/GXTexturePVR.h"
#include "tests/support/FuzzScratch.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

using gxfuzz::Scratch;

std::unique_ptr<gx::GXHeadlessContext> s_context;

void load(const std::string& path)
{
    gx::GXTexturePVR* pvr = new gx::GXTexturePVR();
    // A failed load releases the reader itself.
    if (pvr->initWithContentsOfFile(path.c_str())) {
        pvr->release();
    }
}

}  // namespace

// Without GL there is nothing to fuzz.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    std::string error;
    s_context = gx::GXHeadlessContext::create(&error);
    if (!s_context || !s_context->makeCurrent()) {
        std::fprintf(stderr, "fuzz_texture_pvr: no headless GL context: %s\n", error.c_str());
        std::abort();
    }
    gx::GXConfiguration::sharedConfiguration()->gatherGPUInfo();
    const gx::TextureKey& key = gx::kDevelopmentTextureKey;
    gx::ZipUtils::gxSetPvrEncryptionKey(key.parts[0], key.parts[1], key.parts[2], key.parts[3]);
    Scratch::alias("input.pvr.ccz", "input.pvr");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (Scratch::write("input.pvr", data, size)) {
        load(Scratch::file("input.pvr"));
        load(Scratch::file("input.pvr.ccz"));
    }
    return 0;
}
