// Decodes arbitrary bytes as a sound file twice: named ".wav", which keeps
// 8- or 16-bit PCM as stored, and named ".caf", which converts whatever
// libsndfile reads (the same bytes under a second name). Decoded data must
// hold whole frames of the format it reports.
#include "gx/platform/linux/GAOpenALAudioData.h"
#include "tests/support/FuzzScratch.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using gxfuzz::Scratch;

int frameBytes(int format)
{
    switch (format) {
    case gx::kGAFormatMono8: return 1;
    case gx::kGAFormatMono16:
    case gx::kGAFormatStereo8: return 2;
    case gx::kGAFormatStereo16: return 4;
    default: return 0;
    }
}

void decode(const std::string& path)
{
    int size = 0;
    int format = 0;
    int rate = 0;
    unsigned char* data = static_cast<unsigned char*>(gx::GAGetOpenALAudioData(path, &size, &format, &rate));
    if (!data) {
        return;
    }
    const int frame = frameBytes(format);
    if (size <= 0 || frame == 0 || size % frame != 0 || rate <= 0) {
        std::fprintf(stderr, "decoded %d bytes of format 0x%x at %d Hz\n", size, format, rate);
        std::abort();
    }
    // Touching both ends lets the address checker see a short buffer.
    volatile unsigned char edge = data[0] ^ data[size - 1];
    (void)edge;
    std::free(data);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Scratch::alias("input.caf", "input.wav");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (Scratch::write("input.wav", data, size)) {
        decode(Scratch::file("input.wav"));
        decode(Scratch::file("input.caf"));
    }
    return 0;
}
