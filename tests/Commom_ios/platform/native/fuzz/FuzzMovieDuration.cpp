// Feeds arbitrary files to readMovieDuration, the video layer's reader of a
// movie header. An accepted file gives a finite, non-negative duration.
#include "Commom_ios/platform/native/MovieDuration.h"
#include "tests/support/FuzzScratch.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!gxfuzz::Scratch::write("movie.mp4", data, size))
        return 0;
    double seconds = -1;
    if (readMovieDuration(gxfuzz::Scratch::file("movie.mp4"), &seconds) && (!std::isfinite(seconds) || seconds < 0)) {
        std::fprintf(stderr, "an accepted movie has the duration %f\n", seconds);
        std::abort();
    }
    return 0;
}
