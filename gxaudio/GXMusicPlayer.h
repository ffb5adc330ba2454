#ifndef GXAUDIO_GXMUSICPLAYER_H
#define GXAUDIO_GXMUSICPLAYER_H

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace gx {

// Streams one sound file through its own OpenAL source, from a small thread
// of its own, so music keeps going whatever the frame rate. Needs a current
// OpenAL context when made. Like the platform's audio player, stop() keeps
// the play position and a finished file starts over at the next play().
class GXMusicPlayer {
public:
    // Null when the file cannot be decoded (mono or stereo only) or there is no OpenAL context.
    static std::unique_ptr<GXMusicPlayer> create(const std::string& path);
    ~GXMusicPlayer();
    GXMusicPlayer(const GXMusicPlayer&) = delete;
    GXMusicPlayer& operator=(const GXMusicPlayer&) = delete;

    bool prepareToPlay();
    bool play();
    void pause();
    void stop();
    // Only 0 is used: back to the start.
    void setCurrentTime(double seconds);
    bool isPlaying() const;
    void setVolume(float volume);
    float volume() const;
    // -1 forever, 0 once, n: n + 1 times.
    void setNumberOfLoops(int loops);
    int numberOfLoops() const;
    // Runs on the streaming thread when the last loop has played out.
    void setFinishedCallback(std::function<void()> callback);

private:
    struct Decoder;
    static constexpr int kBufferCount = 4;

    GXMusicPlayer() = default;
    bool fillBuffer(unsigned int buffer);
    void queueInitialBuffers();
    void rewindLocked();
    void run();
    bool pump();

    std::unique_ptr<Decoder> m_decoder;
    unsigned int m_source = 0;
    unsigned int m_buffers[kBufferCount] = {};
    bool m_playing = false;
    bool m_queued = false;      // buffers are on the source
    bool m_endOfData = false;   // the decoder ran dry with no loop left
    int m_numberOfLoops = 0;
    int m_loopsLeft = 0;
    float m_volume = 1.0f;
    std::function<void()> m_finished;
    bool m_quit = false;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::thread m_thread;
};

}  // namespace gx

#endif
