/*
 * Turns a sound file into one block of PCM by one of two paths chosen from the file name. The WAV
 * path copies the samples unconverted, while the other has libsndfile deliver 16-bit samples chunk
 * by chunk into a growing block. Both get the size on disk as a bound on memory, so a false header
 * cannot cause a huge allocation. The block comes from the malloc() family and passes to the
 * caller on success; each failure path frees it first.
 */
#include "gxaudio/GAOpenALAudioData.h"

#include "gx/platform/GXCommon.h"

#include <sndfile.h>
#include <sys/stat.h>

#include <cstdlib>  // Required for: malloc(), realloc(), free()
#include <cstring>
#include <strings.h>

namespace gx {

namespace {

// No codec the converting path reads expands a file by more than this (MP3
// at its lowest bit rate stays far below it); a larger decode is not a sound.
constexpr long long kMaxExpansion = 256;
// Frames requested per decoder call; the converting loop makes sure that many fit before it reads.
constexpr sf_count_t kChunkFrames = 4096;

class SoundFile {
public:
    SoundFile(const std::string& path, SF_INFO* info) { m_file = sf_open(path.c_str(), SFM_READ, info); }
    ~SoundFile()
    {
        if (m_file)
            sf_close(m_file);
    }
    SoundFile(const SoundFile&) = delete;
    SoundFile& operator=(const SoundFile&) = delete;
    SNDFILE* get() const { return m_file; }

private:
    SNDFILE* m_file = nullptr;
};

// A dot before the last slash belongs to a directory: in "a.b/c" the dot is at 1 and the slash at
// 3, so the name has no extension and takes the WAV path.
bool usesWavePath(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return true;
    return strcasecmp(path.c_str() + dot + 1, "wav") == 0;
}

// Answers -1 for a missing path and for anything but a regular file, such as a directory.
long long fileSize(const std::string& path)
{
    struct stat status;
    if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return -1;
    return status.st_size;
}

void* loadWaveAudioData(const std::string& path, long long bytesOnDisk, int* outSize, int* outFormat, int* outRate)
{
    SF_INFO info;
    // libsndfile expects the format field to be zero when it opens a file for reading.
    std::memset(&info, 0, sizeof info);
    SoundFile file(path, &info);
    if (!file.get())
        return nullptr;
    int major = info.format & SF_FORMAT_TYPEMASK;
    int subtype = info.format & SF_FORMAT_SUBMASK;
    int endian = info.format & SF_FORMAT_ENDMASK;
    bool littleEndianPcm = (major == SF_FORMAT_WAV || major == SF_FORMAT_WAVEX) && endian != SF_ENDIAN_BIG &&
                           (subtype == SF_FORMAT_PCM_U8 || subtype == SF_FORMAT_PCM_16);
    if (!littleEndianPcm || info.channels < 1 || info.channels > 2) {
        GXLog("sound %s is not 8- or 16-bit mono or stereo PCM WAV", path.c_str());
        return nullptr;
    }
    int bytesPerSample = subtype == SF_FORMAT_PCM_U8 ? 1 : 2;
    // The declared length is only a claim; the file holds no more than its size.
    long long declared = static_cast<long long>(info.frames) * info.channels * bytesPerSample;
    // A header claiming 1,000,000 frames of 16-bit stereo declares 4,000,000 bytes; if the file
    // has 50,044 bytes, that smaller number is allocated.
    long long bytes = declared < bytesOnDisk ? declared : bytesOnDisk;
    // The size is handed out as an int, so larger sounds are refused.
    if (bytes <= 0 || bytes > 0x7fffffff)
        return nullptr;
    void* data = std::calloc(static_cast<size_t>(bytes), 1);
    if (!data)
        return nullptr;
    sf_count_t read = sf_read_raw(file.get(), data, bytes);
    // Keeps whole frames: at 4 bytes per frame, a count of 4099 would become 4096.
    read -= read % (info.channels * bytesPerSample);
    if (read <= 0) {
        std::free(data);
        return nullptr;
    }
    *outSize = static_cast<int>(read);
    *outFormat = info.channels == 1 ? (bytesPerSample == 1 ? kGAFormatMono8 : kGAFormatMono16)
                                    : (bytesPerSample == 1 ? kGAFormatStereo8 : kGAFormatStereo16);
    *outRate = info.samplerate;
    return data;
}

void* loadConvertedAudioData(const std::string& path, long long bytesOnDisk, int* outSize, int* outFormat, int* outRate)
{
    SF_INFO info;
    std::memset(&info, 0, sizeof info);
    SoundFile file(path, &info);
    if (!file.get())
        return nullptr;
    int major = info.format & SF_FORMAT_TYPEMASK;
    bool accepted = major == SF_FORMAT_MPEG || major == SF_FORMAT_AIFF || major == SF_FORMAT_CAF ||
                    major == SF_FORMAT_WAV || major == SF_FORMAT_WAVEX;
    if (!accepted || info.channels < 1 || info.channels > 2 || info.samplerate <= 0) {
        GXLog("sound %s is not a mono or stereo MP3, AIFF, CAF or WAV file", path.c_str());
        return nullptr;
    }
    // A 100,000-byte file may decode to at most 25,600,000 bytes; the cap below keeps the result
    // within an int.
    long long limit = bytesOnDisk * kMaxExpansion;
    if (limit > 0x7fffffff)
        limit = 0x7fffffff;
    long long bytesPerFrame = 2ll * info.channels;
    // Frames are read until the decoder runs dry; the header's frame count is not trusted.
    short* data = nullptr;
    long long frames = 0;
    long long capacity = 0;
    for (;;) {
        // Tested before every read, so even the last read, which finds the end, needs room for a
        // full chunk within the limit.
        if ((frames + kChunkFrames) * bytesPerFrame > limit) {
            GXLog("sound %s decodes to more than its file can hold", path.c_str());
            std::free(data);
            return nullptr;
        }
        // Starts at 32,768 frames and doubles. Clamping to the limit still leaves room for the
        // next chunk, because the test above has just shown that it fits.
        if (frames + kChunkFrames > capacity) {
            capacity = capacity ? capacity * 2 : kChunkFrames * 8;
            if (capacity * bytesPerFrame > limit)
                capacity = limit / bytesPerFrame;
            short* grown = static_cast<short*>(std::realloc(data, static_cast<size_t>(capacity * bytesPerFrame)));
            if (!grown) {
                // A failed realloc() leaves the old block allocated, so it has to be freed here.
                std::free(data);
                return nullptr;
            }
            data = grown;
        }
        sf_count_t read = sf_readf_short(file.get(), data + frames * info.channels, kChunkFrames);
        // The end of the file and a decoding error both stop the loop; frames decoded up to then
        // are kept.
        if (read <= 0)
            break;
        frames += read;
    }
    if (frames == 0) {
        std::free(data);
        return nullptr;
    }
    *outSize = static_cast<int>(frames * bytesPerFrame);
    *outFormat = info.channels == 1 ? kGAFormatMono16 : kGAFormatStereo16;
    *outRate = info.samplerate;
    return data;
}

}  // namespace

void* GAGetOpenALAudioData(const std::string& path, int* outDataSize, int* outDataFormat, int* outSampleRate)
{
    long long bytesOnDisk = fileSize(path);
    if (bytesOnDisk <= 0)
        return nullptr;
    int size = 0;
    int format = 0;
    int rate = 0;
    void* data = usesWavePath(path) ? loadWaveAudioData(path, bytesOnDisk, &size, &format, &rate)
                                    : loadConvertedAudioData(path, bytesOnDisk, &size, &format, &rate);
    // The outputs are written on success alone, so after a null result the caller's variables are
    // unchanged.
    if (data) {
        *outDataSize = size;
        *outDataFormat = format;
        *outSampleRate = rate;
    }
    return data;
}

}  // namespace gx
