/*
 * Streams a music file by decoding it in blocks into a few OpenAL buffers queued on one source.
 * create() opens the decoder, makes the source and buffers and starts the worker thread; play()
 * queues the first blocks, and the worker then wakes periodically to refill those already played.
 * One mutex guards the decoder, the queue and the play flags, so public calls and the worker take
 * turns. When the last block has drained, the player rewinds itself and the worker calls the
 * finished callback.
 */
#include "gxaudio/GXMusicPlayer.h"

#include "gx/platform/GXCommon.h"
#include "gxaudio/GAOpenALAudioData.h"
#include "gxaudio/platform/linux/GAOpenAL.h"

#include <sndfile.h>

#include <chrono>
#include <cstring>
#include <vector>

namespace gx {

namespace {

// A full stereo block takes 4096 * 2 * 2 = 16384 bytes. At 44100 Hz it lasts about 93 ms, so four
// queued blocks cover some 370 ms, well above the pump interval.
constexpr sf_count_t kFramesPerBuffer = 4096;
constexpr auto kPumpInterval = std::chrono::milliseconds(20);

}  // namespace

struct GXMusicPlayer::Decoder {
    SNDFILE* file = nullptr;
    SF_INFO info{};
    std::vector<short> samples;
    ~Decoder()
    {
        if (file)
            sf_close(file);
    }
};

std::unique_ptr<GXMusicPlayer> GXMusicPlayer::create(const std::string& path)
{
    if (!GAAudioDevice::isContextCurrent())
        return nullptr;
    auto decoder = std::make_unique<Decoder>();
    decoder->file = sf_open(path.c_str(), SFM_READ, &decoder->info);
    if (!decoder->file || decoder->info.channels < 1 || decoder->info.channels > 2 || decoder->info.samplerate <= 0) {
        GXLog("can not play music file %s", path.c_str());
        return nullptr;
    }
    decoder->samples.resize(static_cast<size_t>(kFramesPerBuffer * decoder->info.channels));

    std::unique_ptr<GXMusicPlayer> player(new GXMusicPlayer());
    GAOpenAL::takeError();
    GAOpenAL::genSources(1, &player->m_source);
    if (GAOpenAL::takeError() != kGANoError)
        return nullptr;
    GAOpenAL::genBuffers(kBufferCount, player->m_buffers);
    if (GAOpenAL::takeError() != kGANoError) {
        GAOpenAL::deleteSources(1, &player->m_source);
        return nullptr;
    }
    // Music plays as it is, not placed in the scene.
    GAOpenAL::setRelative(player->m_source, true);
    player->m_decoder = std::move(decoder);
    player->m_thread = std::thread(&GXMusicPlayer::run, player.get());
    return player;
}

GXMusicPlayer::~GXMusicPlayer()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_quit = true;
    }
    m_wake.notify_all();
    // The worker must be gone before its source and buffers are deleted. The thread is not
    // joinable when create() gave up before starting it.
    if (m_thread.joinable())
        m_thread.join();
    GAOpenAL::stop(m_source);
    GAOpenAL::setSourceBuffer(m_source, 0);
    GAOpenAL::deleteSources(1, &m_source);
    GAOpenAL::deleteBuffers(kBufferCount, m_buffers);
}

bool GXMusicPlayer::fillBuffer(unsigned int buffer)
{
    if (m_endOfData)
        return false;
    const int channels = m_decoder->info.channels;
    sf_count_t frames = sf_readf_short(m_decoder->file, m_decoder->samples.data(), kFramesPerBuffer);
    // Each restart uses up one loop: a count of 2 goes to 1, then 0, giving three passes. A
    // negative count is not decremented, so it does not run out.
    if (frames <= 0 && m_loopsLeft != 0) {
        if (m_loopsLeft > 0)
            --m_loopsLeft;
        sf_seek(m_decoder->file, 0, SEEK_SET);
        frames = sf_readf_short(m_decoder->file, m_decoder->samples.data(), kFramesPerBuffer);
    }
    // Also reached when the read after the restart yields nothing, so an empty file ends instead
    // of looping endlessly.
    if (frames <= 0) {
        m_endOfData = true;
        return false;
    }
    GAOpenAL::bufferData(buffer, channels == 1 ? kGAFormatMono16 : kGAFormatStereo16, m_decoder->samples.data(),
                         static_cast<int>(frames * channels * sizeof(short)), m_decoder->info.samplerate);
    return true;
}

void GXMusicPlayer::queueInitialBuffers()
{
    for (unsigned int buffer : m_buffers) {
        // A short file may fill fewer than four buffers; the rest stay off the queue.
        if (!fillBuffer(buffer))
            break;
        GAOpenAL::queueBuffer(m_source, buffer);
    }
    m_queued = true;
}

void GXMusicPlayer::rewindLocked()
{
    // OpenAL refuses to change the buffer of a playing or paused source, so it is stopped first;
    // buffer 0 then detaches the whole queue and frees the buffers for refilling.
    GAOpenAL::stop(m_source);
    GAOpenAL::setSourceBuffer(m_source, 0);
    sf_seek(m_decoder->file, 0, SEEK_SET);
    m_queued = false;
    m_endOfData = false;
    m_loopsLeft = m_numberOfLoops;
}

bool GXMusicPlayer::prepareToPlay()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_queued)
        queueInitialBuffers();
    return true;
}

bool GXMusicPlayer::play()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // After pause() the queue is still in place and playback resumes where it was; after a
        // rewind it is filled again from the decoder's position.
        if (!m_queued)
            queueInitialBuffers();
        GAOpenAL::takeError();
        GAOpenAL::play(m_source);
        if (GAOpenAL::takeError() != kGANoError)
            return false;
        m_playing = true;
    }
    m_wake.notify_all();
    return true;
}

void GXMusicPlayer::pause()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Cleared so that the worker does not take the paused source for one that ran dry and restart
    // it.
    m_playing = false;
    GAOpenAL::pause(m_source);
}

void GXMusicPlayer::stop() { pause(); }

void GXMusicPlayer::setCurrentTime(double seconds)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    bool playing = m_playing;
    rewindLocked();
    // Seeks in frames: 1.5 s at 44100 Hz is frame 66150. If the music is not playing, the buffers
    // are filled from there at the next play().
    if (seconds > 0)
        sf_seek(m_decoder->file, static_cast<sf_count_t>(seconds * m_decoder->info.samplerate), SEEK_SET);
    if (playing) {
        queueInitialBuffers();
        GAOpenAL::play(m_source);
    }
}

bool GXMusicPlayer::isPlaying() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_playing;
}

void GXMusicPlayer::setVolume(float volume)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_volume = volume;
    GAOpenAL::setGain(m_source, volume);
}

float GXMusicPlayer::volume() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_volume;
}

void GXMusicPlayer::setNumberOfLoops(int loops)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_numberOfLoops = loops;
    m_loopsLeft = loops;
}

int GXMusicPlayer::numberOfLoops() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_numberOfLoops;
}

void GXMusicPlayer::setFinishedCallback(std::function<void()> callback)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_finished = std::move(callback);
}

// Refills played buffers; true when the file has just played out.
bool GXMusicPlayer::pump()
{
    for (int processed = GAOpenAL::buffersProcessed(m_source); processed > 0; --processed) {
        const unsigned int buffer = GAOpenAL::unqueueBuffer(m_source);
        // Once the data has ended the buffer is left off, so the queue shrinks until the source
        // stops by itself.
        if (fillBuffer(buffer))
            GAOpenAL::queueBuffer(m_source, buffer);
    }
    if (GAOpenAL::sourceState(m_source) == kGASourcePlaying)
        return false;
    if (GAOpenAL::buffersQueued(m_source) > 0) {
        // Ran dry before the refill came: carry on.
        GAOpenAL::play(m_source);
        return false;
    }
    if (m_endOfData) {
        m_playing = false;
        rewindLocked();
        return true;
    }
    return false;
}

void GXMusicPlayer::run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_quit) {
        m_wake.wait_for(lock, kPumpInterval);
        if (m_quit || !m_playing || !GAAudioDevice::isContextCurrent())
            continue;
        if (pump() && m_finished) {
            // Copied and called unlocked, because the player's methods take this non-recursive
            // mutex and the callback may use them. It must not destroy the player, whose
            // destructor joins this very thread.
            std::function<void()> finished = m_finished;
            lock.unlock();
            finished();
            lock.lock();
        }
    }
}

}  // namespace gx
