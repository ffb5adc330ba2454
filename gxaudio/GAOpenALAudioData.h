#ifndef GXAUDIO_GAOPENALAUDIODATA_H
#define GXAUDIO_GAOPENALAUDIODATA_H

#include <string>

namespace gx {

// The four PCM layouts a sound buffer holds (their OpenAL format values).
enum GAAudioFormat : int {
    kGAFormatMono8 = 0x1100,
    kGAFormatMono16 = 0x1101,
    kGAFormatStereo8 = 0x1102,
    kGAFormatStereo16 = 0x1103,
};

// Decodes a whole sound file into PCM. ".wav" (any case) and names without an
// extension must be 8- or 16-bit little-endian PCM WAV, kept as they are;
// MP3, AIFF and CAF files become 16-bit PCM. Mono or stereo only. Returns
// malloc()-ed data the caller frees, or null.
void* GAGetOpenALAudioData(const std::string& path, int* outDataSize, int* outDataFormat, int* outSampleRate);

}  // namespace gx

#endif
