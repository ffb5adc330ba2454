#include "gxaudio/GXMusicPlayer.h"

#include "gx/platform/GXCommon.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <sndfile.h>

#include <chrono>
#include <cstring>
#include <vector>

namespace gx {

namespace {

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
    if (!alcGetCurrentContext())
        return nullptr;
    auto decoder = std::make_unique<Decoder>();
    decoder->file = sf_open(path.c_str(), SFM_READ, &decoder->info);
    if (!decoder->file || decoder->info.channels < 1 || decoder->info.channels > 2 || decoder->info.samplerate <= 0) {
        GXLog("can not play music file %s", path.c_str());
        return nullptr;
    }
    decoder->samples.resize(static_cast<size_t>(kFramesPerBuffer * decoder->info.channels));

    std::unique_ptr<GXMusicPlayer> player(new GXMusicPlayer());
    alGetError();
    alGenSources(1, &player->m_source);
    if (alGetError() != AL_NO_ERROR)
        return nullptr;
    alGenBuffers(kBufferCount, player->m_buffers);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteSources(1, &player->m_source);
        return nullptr;
    }
    // Music plays as it is, not placed in the scene.
    alSourcei(player->m_source, AL_SOURCE_RELATIVE, AL_TRUE);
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
    if (m_thread.joinable())
        m_thread.join();
    alSourceStop(m_source);
    alSourcei(m_source, AL_BUFFER, 0);
    alDeleteSources(1, &m_source);
    alDeleteBuffers(kBufferCount, m_buffers);
}

bool GXMusicPlayer::fillBuffer(unsigned int buffer)
{
    if (m_endOfData)
        return false;
    const int channels = m_decoder->info.channels;
    sf_count_t frames = sf_readf_short(m_decoder->file, m_decoder->samples.data(), kFramesPerBuffer);
    if (frames <= 0 && m_loopsLeft != 0) {
        if (m_loopsLeft > 0)
            --m_loopsLeft;
        sf_seek(m_decoder->file, 0, SEEK_SET);
        frames = sf_readf_short(m_decoder->file, m_decoder->samples.data(), kFramesPerBuffer);
    }
    if (frames <= 0) {
        m_endOfData = true;
        return false;
    }
    alBufferData(buffer, channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, m_decoder->samples.data(),
                 static_cast<ALsizei>(frames * channels * sizeof(short)), m_decoder->info.samplerate);
    return true;
}

void GXMusicPlayer::queueInitialBuffers()
{
    for (unsigned int buffer : m_buffers) {
        if (!fillBuffer(buffer))
            break;
        alSourceQueueBuffers(m_source, 1, &buffer);
    }
    m_queued = true;
}

void GXMusicPlayer::rewindLocked()
{
    alSourceStop(m_source);
    alSourcei(m_source, AL_BUFFER, 0);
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
        if (!m_queued)
            queueInitialBuffers();
        alGetError();
        alSourcePlay(m_source);
        if (alGetError() != AL_NO_ERROR)
            return false;
        m_playing = true;
    }
    m_wake.notify_all();
    return true;
}

void GXMusicPlayer::pause()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_playing = false;
    alSourcePause(m_source);
}

void GXMusicPlayer::stop() { pause(); }

void GXMusicPlayer::setCurrentTime(double seconds)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    bool playing = m_playing;
    rewindLocked();
    if (seconds > 0)
        sf_seek(m_decoder->file, static_cast<sf_count_t>(seconds * m_decoder->info.samplerate), SEEK_SET);
    if (playing) {
        queueInitialBuffers();
        alSourcePlay(m_source);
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
    alSourcef(m_source, AL_GAIN, volume);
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
    ALint processed = 0;
    alGetSourcei(m_source, AL_BUFFERS_PROCESSED, &processed);
    while (processed-- > 0) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(m_source, 1, &buffer);
        if (fillBuffer(buffer))
            alSourceQueueBuffers(m_source, 1, &buffer);
    }
    ALint state = 0;
    ALint queued = 0;
    alGetSourcei(m_source, AL_SOURCE_STATE, &state);
    alGetSourcei(m_source, AL_BUFFERS_QUEUED, &queued);
    if (state == AL_PLAYING)
        return false;
    if (queued > 0) {
        // Ran dry before the refill came: carry on.
        alSourcePlay(m_source);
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
        if (m_quit || !m_playing || !alcGetCurrentContext())
            continue;
        if (pump() && m_finished) {
            std::function<void()> finished = m_finished;
            lock.unlock();
            finished();
            lock.lock();
        }
    }
}

}  // namespace gx
