/*
 * Wraps one OpenAL source handed out by the engine: playback settings and transport calls go to
 * GAOpenAL by source id, and the resulting error is then recorded. Attaching a buffer, looking up
 * its duration and giving the source back go through the engine. Muting is done by setting the
 * source's gain to zero and keeping the real gain aside until unmuting.
 */
#include "gxaudio/GASoundSource.h"

#include "gxaudio/GASoundEngine.h"
#include "gxaudio/platform/linux/GAOpenAL.h"

namespace gx {

GASoundSource::GASoundSource(GASoundEngine* engine, unsigned int sourceId, int sourceIndex)
    : m_sourceId(sourceId), m_sourceIndex(sourceIndex), m_engine(engine)
{
    // Drops an error left by earlier OpenAL calls, so that it is not blamed on this source.
    GAOpenAL::takeError();
}

GASoundSource::~GASoundSource() { m_engine->soundSourcePreRelease(this); }

bool GASoundSource::recordError()
{
    // Overwrites the previous code on success too, so lastError() describes only the latest
    // recorded call.
    m_lastError = GAOpenAL::takeError();
    return m_lastError == kGANoError;
}

float GASoundSource::pitch()
{
    const float value = GAOpenAL::pitch(m_sourceId);
    recordError();
    return value;
}

void GASoundSource::setPitch(float pitch)
{
    GAOpenAL::setPitch(m_sourceId, pitch);
    recordError();
}

float GASoundSource::gain()
{
    if (m_mute)
        return m_preMuteGain;
    const float value = GAOpenAL::gain(m_sourceId);
    recordError();
    return value;
}

void GASoundSource::setGain(float gain)
{
    if (m_mute) {
        m_preMuteGain = gain;
        return;
    }
    GAOpenAL::setGain(m_sourceId, gain);
    recordError();
}

float GASoundSource::pan()
{
    const float value = GAOpenAL::pan(m_sourceId);
    recordError();
    return value;
}

void GASoundSource::setPan(float pan)
{
    GAOpenAL::setPan(m_sourceId, pan);
    recordError();
}

bool GASoundSource::looping()
{
    const bool value = GAOpenAL::looping(m_sourceId);
    recordError();
    return value;
}

void GASoundSource::setLooping(bool looping)
{
    GAOpenAL::setLooping(m_sourceId, looping);
    recordError();
}

bool GASoundSource::isPlaying()
{
    const bool playing = GAOpenAL::sourceState(m_sourceId) == kGASourcePlaying;
    recordError();
    return playing;
}

bool GASoundSource::play()
{
    // Refused without an OpenAL call, so lastError() keeps its old value.
    if (!m_enabled)
        return false;
    GAOpenAL::play(m_sourceId);
    return recordError();
}

bool GASoundSource::pause()
{
    GAOpenAL::pause(m_sourceId);
    return recordError();
}

bool GASoundSource::rewind()
{
    GAOpenAL::rewind(m_sourceId);
    return recordError();
}

bool GASoundSource::stop()
{
    GAOpenAL::stop(m_sourceId);
    return recordError();
}

void GASoundSource::setSoundId(int soundId) { m_engine->soundSourceAttachToBuffer(this, soundId); }

float GASoundSource::durationInSeconds() const { return m_engine->bufferDurationInSeconds(m_soundId); }

void GASoundSource::setMute(bool muteValue)
{
    if (muteValue == m_mute)
        return;
    if (muteValue) {
        // gain() must run while m_mute is still false, or it would return the old saved value
        // instead of the source's gain; hence the flag changes last.
        m_preMuteGain = gain();
        GAOpenAL::setGain(m_sourceId, 0.0f);
    } else {
        GAOpenAL::setGain(m_sourceId, m_preMuteGain);
    }
    recordError();
    m_mute = muteValue;
}

void GASoundSource::setEnabled(bool enabledValue)
{
    if (enabledValue == m_enabled)
        return;
    m_enabled = enabledValue;
    // Enabling again does not restart the sound; that takes a new play().
    if (!m_enabled)
        stop();
}

}  // namespace gx
