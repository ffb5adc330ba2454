#ifndef COMMOM_IOS_PLATFORM_NATIVE_FILMSOUND_H
#define COMMOM_IOS_PLATFORM_NATIVE_FILMSOUND_H

#include <cstddef>
#include <vector>

// A film's sound, streamed to an OpenAL source of the audio engine's device.
// Silent (every chunk taken and dropped) when there is no audio device.
class FilmSound {
public:
    // Starts the audio engine when it is not running yet.
    FilmSound(int sampleRate, int channels);
    ~FilmSound();
    FilmSound(const FilmSound&) = delete;
    FilmSound& operator=(const FilmSound&) = delete;

    // Frees the buffers that have played; false when every buffer is queued.
    bool hasRoom();
    // Queues interleaved 16-bit samples and keeps the source playing.
    void queue(const short* samples, int frames);

private:
    static constexpr size_t kMaxBuffers = 64;

    int m_rate;
    int m_channels;
    unsigned int m_source = 0;
    std::vector<unsigned int> m_free;
    std::vector<unsigned int> m_made;
};

#endif
