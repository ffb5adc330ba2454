// Feeds arbitrary files to the film reader, as the video player opens a
// bundle's film: a file is refused with a reason, or its pictures and sound
// are read to the end, each picture of the size the film gave.
#include "Commom_ios/platform/linux/GXFilm.h"
#include "tests/support/FuzzScratch.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// GLib and GStreamer keep blocks for the whole process (their type system,
// thread pools, the plugin registry), which leak checks between inputs
// cannot tell from leaks.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libglib-2.0.so\nleak:libgobject-2.0.so\nleak:libgstreamer-1.0.so\n";
}

namespace {

bool prepare()
{
    // The player's log lines would only slow the run down.
    return std::freopen("/dev/null", "w", stdout) != nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = prepare();
    if (!ready || !gxfuzz::Scratch::write("film.mp4", data, size))
        return 0;
    std::string error;
    std::unique_ptr<GXFilm> film = GXFilm::open(gxfuzz::Scratch::file("film.mp4"), &error);
    if (!film) {
        if (error.empty()) {
            std::fprintf(stderr, "a refused film gives no reason\n");
            std::abort();
        }
        return 0;
    }
    const GXFilmInfo& info = film->info();
    if (info.width <= 0 || info.height <= 0 || info.width > kGXFilmMaxSide || info.height > kGXFilmMaxSide ||
        !(info.duration > 0 && info.duration <= kGXFilmMaxSeconds)) {
        std::fprintf(stderr, "an accepted film is %d x %d for %f s\n", info.width, info.height, info.duration);
        std::abort();
    }
    GXFilmPicture picture{};
    GXFilmSound sound{};
    volatile unsigned sum = 0;
    bool pictures = true, sounds = true;
    // As the player does, a decoder that gives nothing for a while is left.
    int idle = 0;
    while ((pictures || sounds) && idle < 3) {
        ++idle;
        if (pictures) {
            const int answer = film->nextPicture(1, &picture);
            pictures = answer != kGXFilmEnded;
            if (answer == kGXFilmReady)
                idle = 0;
            // Every byte of the picture can be read.
            if (answer == kGXFilmReady)
                sum = sum + picture.pixels[static_cast<size_t>(picture.stride) * (info.height - 1) + info.width * 4 - 1];
        }
        if (sounds) {
            const int answer = film->nextSound(pictures ? 0 : 1, &sound);
            sounds = answer != kGXFilmEnded;
            if (answer == kGXFilmReady)
                idle = 0;
            if (answer == kGXFilmReady && sound.frames > 0)
                sum = sum + static_cast<unsigned>(sound.samples[sound.frames * info.channels - 1]);
        }
    }
    return 0;
}
