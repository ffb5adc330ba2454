/*
 * Streams 16-bit sound through OpenAL buffers that circulate between the source and m_free.
 * hasRoom collects the buffers that have played, and queue refills one of them or generates
 * another while none is free. m_made keeps the name of every buffer, queued or free, so that the
 * destructor can delete them all. A zero m_source is the silent state.
 */
#include "Commom_ios/platform/native/FilmSound.h"

#include "gxaudio/GAOpenALAudioData.h"
#include "gxaudio/SimpleAudioEngine.h"
#include "gxaudio/platform/linux/GAOpenAL.h"

using namespace gx;

FilmSound::FilmSound(int sampleRate, int channels) : m_rate(sampleRate), m_channels(channels)
{
    gxaudio::SimpleAudioEngine::sharedEngine();
    if (!GAAudioDevice::isContextCurrent())
        return;
    GAOpenAL::genSources(1, &m_source);
    if (GAOpenAL::takeError() != kGANoError) {
        m_source = 0;
        return;
    }
    GAOpenAL::setRelative(m_source, true);
}

FilmSound::~FilmSound()
{
    if (!m_source || !GAAudioDevice::isContextCurrent())
        return;
    // The order matters: OpenAL refuses to change the buffer of a playing source and to delete a
    // buffer still attached to one.
    GAOpenAL::stop(m_source);
    GAOpenAL::setSourceBuffer(m_source, 0);
    GAOpenAL::deleteSources(1, &m_source);
    // Detached from the source, every buffer made can go.
    if (!m_made.empty())
        GAOpenAL::deleteBuffers(static_cast<int>(m_made.size()), m_made.data());
    GAOpenAL::takeError();
}

bool FilmSound::hasRoom()
{
    if (!m_source)
        return true;
    for (int done = GAOpenAL::buffersProcessed(m_source); done > 0; --done)
        m_free.push_back(GAOpenAL::unqueueBuffer(m_source));
    return !m_free.empty() || m_made.size() < kMaxBuffers;
}

void FilmSound::queue(const short* samples, int frames)
{
    if (!m_source || frames <= 0 || !hasRoom())
        return;
    unsigned int buffer = 0;
    if (!m_free.empty()) {
        buffer = m_free.back();
        m_free.pop_back();
    } else {
        GAOpenAL::genBuffers(1, &buffer);
        if (GAOpenAL::takeError() != kGANoError)
            return;
        m_made.push_back(buffer);
    }
    const int format = m_channels == 2 ? kGAFormatStereo16 : kGAFormatMono16;
    // The size is in bytes, two for each sample: 1024 stereo frames make 4096.
    GAOpenAL::bufferData(buffer, format, samples, frames * m_channels * 2, m_rate);
    GAOpenAL::queueBuffer(m_source, buffer);
    // A source that runs out of buffers stops by itself, so a chunk that comes late has to start
    // it again.
    if (GAOpenAL::sourceState(m_source) != kGASourcePlaying)
        GAOpenAL::play(m_source);
    GAOpenAL::takeError();
}
