#include "gxaudio/GASoundSource.h"

#include "gxaudio/GASoundEngine.h"

#include <AL/al.h>

namespace gx {

GASoundSource::GASoundSource(GASoundEngine* engine, unsigned int sourceId, int sourceIndex)
    : m_sourceId(sourceId), m_sourceIndex(sourceIndex), m_engine(engine)
{
    alGetError();
}

GASoundSource::~GASoundSource() { m_engine->soundSourcePreRelease(this); }

bool GASoundSource::recordError()
{
    m_lastError = alGetError();
    return m_lastError == AL_NO_ERROR;
}

float GASoundSource::pitch()
{
    ALfloat value = 1.0f;
    alGetSourcef(m_sourceId, AL_PITCH, &value);
    recordError();
    return value;
}

void GASoundSource::setPitch(float pitch)
{
    alSourcef(m_sourceId, AL_PITCH, pitch);
    recordError();
}

float GASoundSource::gain()
{
    if (m_mute)
        return m_preMuteGain;
    ALfloat value = 1.0f;
    alGetSourcef(m_sourceId, AL_GAIN, &value);
    recordError();
    return value;
}

void GASoundSource::setGain(float gain)
{
    if (m_mute) {
        m_preMuteGain = gain;
        return;
    }
    alSourcef(m_sourceId, AL_GAIN, gain);
    recordError();
}

float GASoundSource::pan()
{
    ALfloat position[3] = {0, 0, 0};
    alGetSourcefv(m_sourceId, AL_POSITION, position);
    recordError();
    return position[0];
}

void GASoundSource::setPan(float pan)
{
    alSource3f(m_sourceId, AL_POSITION, pan, 0.0f, 0.0f);
    recordError();
}

bool GASoundSource::looping()
{
    ALint value = AL_FALSE;
    alGetSourcei(m_sourceId, AL_LOOPING, &value);
    recordError();
    return value == AL_TRUE;
}

void GASoundSource::setLooping(bool looping)
{
    alSourcei(m_sourceId, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
    recordError();
}

bool GASoundSource::isPlaying()
{
    ALint state = 0;
    alGetSourcei(m_sourceId, AL_SOURCE_STATE, &state);
    recordError();
    return state == AL_PLAYING;
}

bool GASoundSource::play()
{
    if (!m_enabled)
        return false;
    alSourcePlay(m_sourceId);
    return recordError();
}

bool GASoundSource::pause()
{
    alSourcePause(m_sourceId);
    return recordError();
}

bool GASoundSource::rewind()
{
    alSourceRewind(m_sourceId);
    return recordError();
}

bool GASoundSource::stop()
{
    alSourceStop(m_sourceId);
    return recordError();
}

void GASoundSource::setSoundId(int soundId) { m_engine->soundSourceAttachToBuffer(this, soundId); }

float GASoundSource::durationInSeconds() const { return m_engine->bufferDurationInSeconds(m_soundId); }

void GASoundSource::setMute(bool muteValue)
{
    if (muteValue == m_mute)
        return;
    if (muteValue) {
        m_preMuteGain = gain();
        alSourcef(m_sourceId, AL_GAIN, 0.0f);
    } else {
        alSourcef(m_sourceId, AL_GAIN, m_preMuteGain);
    }
    recordError();
    m_mute = muteValue;
}

void GASoundSource::setEnabled(bool enabledValue)
{
    if (enabledValue == m_enabled)
        return;
    m_enabled = enabledValue;
    if (!m_enabled)
        stop();
}

}  // namespace gx
