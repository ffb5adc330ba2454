#ifndef COMMOM_IOS_PLATFORM_LINUX_GXFILMMODULE_H
#define COMMOM_IOS_PLATFORM_LINUX_GXFILMMODULE_H

// The calls of the film module (libvelmora_media.so, beside the executable),
// which decodes films through GStreamer. C linkage, so that the module is
// loaded by name on first use and the game links no media framework.
extern "C" {

// What a film holds, once it has been opened.
struct GXFilmInfo {
    int width;         // pixels of each picture
    int height;
    double duration;   // seconds
    int sampleRate;    // 0 when the film has no sound
    int channels;      // 1 or 2
};

// One decoded picture: width x height RGBA pixels, rows top-down, `stride`
// bytes apart; valid until the next call on the film.
struct GXFilmPicture {
    const unsigned char* pixels;
    int stride;
    double time;  // seconds from the film's start
};

// Interleaved 16-bit samples; valid until the next call on the film.
struct GXFilmSound {
    const short* samples;
    int frames;  // samples per channel
    double time;
};

// Answers of the next-picture and next-sound calls.
enum { kGXFilmEnded = -1, kGXFilmNotYet = 0, kGXFilmReady = 1 };

// The limits a film must keep to be played.
constexpr int kGXFilmMaxSide = 2048;
constexpr double kGXFilmMaxSeconds = 600;
constexpr long kGXFilmMaxBytesInFlight = 64L * 1024 * 1024;

// Opens and starts decoding the film; null with the reason in `error`
// (at most errorSize bytes, terminated) when it cannot be read or breaks a limit.
typedef void* (*GXFilmOpen)(const char* path, GXFilmInfo* info, char* error, int errorSize);
// The next picture or sound, waiting at most `waitSeconds` for it.
typedef int (*GXFilmNextPicture)(void* film, double waitSeconds, GXFilmPicture* picture);
typedef int (*GXFilmNextSound)(void* film, double waitSeconds, GXFilmSound* sound);
// Why decoding stopped early, or null when it did not.
typedef const char* (*GXFilmError)(void* film);
typedef void (*GXFilmClose)(void* film);

}

#endif
