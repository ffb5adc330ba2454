/*
 * Wraps OpenAL in plain types: a device object that owns one device and one context, and free
 * functions that act on whichever context is current. GAAudioDevice::open() must succeed and leave
 * a context current before the functions in GAOpenAL mean anything. Those functions report no
 * failure themselves; a caller reads it afterwards with takeError(). The getters start from a
 * default value, which is what comes back when OpenAL rejects the query.
 */
#include "gxaudio/platform/linux/GAOpenAL.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <alsa/asoundlib.h>

#include <cstdlib>

namespace gx {

namespace {

void ignoreAlsaError(const char*, int, const char*, int, const char*, ...)
{
}

// Without a sound card ALSA and OpenAL Soft each print their own lines for
// the failed open; the engine says it once. OpenAL Soft loads the same
// libasound, so its handler is ours. A log level the user set is kept.
void quietenSoundLibraries()
{
    snd_lib_error_set_handler(ignoreAlsaError);
    setenv("ALSOFT_LOGLEVEL", "0", 0);
}

}  // namespace

// Callers compare takeError() with kGANoError without seeing OpenAL's headers, so the two values
// must agree.
static_assert(kGANoError == AL_NO_ERROR, "errors are OpenAL's");

GAAudioDevice::~GAAudioDevice()
{
    // The order matters: a context should not be current when it is destroyed, and a device can be
    // closed only once its contexts are gone.
    if (m_context) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(static_cast<ALCcontext*>(m_context));
    }
    if (m_device)
        alcCloseDevice(static_cast<ALCdevice*>(m_device));
}

bool GAAudioDevice::open(int mixerSampleRate)
{
    // Comes before the device is opened, since the failed open is what prints.
    quietenSoundLibraries();
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device)
        return false;
    // Stored before the context is tried, so the destructor closes the device even when no context
    // can be made.
    m_device = device;
    // No mixer-rate extension here: the rate goes in with the context.
    ALCint attributes[] = {ALC_FREQUENCY, mixerSampleRate, 0};
    // The attributes are key and value pairs ended by 0. The frequency is a request; the device
    // may mix at another rate.
    m_context = alcCreateContext(device, attributes);
    if (m_context)
        alcMakeContextCurrent(static_cast<ALCcontext*>(m_context));
    return true;
}

bool GAAudioDevice::makeCurrent()
{
    // The null test comes first because making a null context current succeeds in OpenAL and would
    // clear the current one.
    return m_context && alcMakeContextCurrent(static_cast<ALCcontext*>(m_context)) == ALC_TRUE;
}

// True for a current context of any device, not just one opened here.
bool GAAudioDevice::isContextCurrent() { return alcGetCurrentContext() != nullptr; }

void GAAudioDevice::clearCurrentContext() { alcMakeContextCurrent(nullptr); }

namespace GAOpenAL {

// OpenAL keeps the first error until it is read, so clear it before a call whose own result
// matters.
int takeError() { return alGetError(); }

void genBuffers(int count, unsigned int* buffers) { alGenBuffers(count, buffers); }
void deleteBuffers(int count, const unsigned int* buffers) { alDeleteBuffers(count, buffers); }
void bufferData(unsigned int buffer, int format, const void* data, int size, int frequency)
{
    // OpenAL copies the data, so the caller may free it after this returns. The size is in bytes.
    alBufferData(buffer, format, data, size, frequency);
}

void genSources(int count, unsigned int* sources) { alGenSources(count, sources); }
void deleteSources(int count, const unsigned int* sources) { alDeleteSources(count, sources); }
void setSourceBuffer(unsigned int source, unsigned int buffer)
{
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
}

GASourceState sourceState(unsigned int source)
{
    ALint state = AL_INITIAL;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    switch (state) {
    case AL_PLAYING: return kGASourcePlaying;
    case AL_PAUSED: return kGASourcePaused;
    case AL_STOPPED: return kGASourceStopped;
    default: return kGASourceInitial;
    }
}

void play(unsigned int source) { alSourcePlay(source); }
void pause(unsigned int source) { alSourcePause(source); }
void stop(unsigned int source) { alSourceStop(source); }
void rewind(unsigned int source) { alSourceRewind(source); }

float pitch(unsigned int source)
{
    ALfloat value = 1.0f;
    alGetSourcef(source, AL_PITCH, &value);
    return value;
}

void setPitch(unsigned int source, float pitch) { alSourcef(source, AL_PITCH, pitch); }

float gain(unsigned int source)
{
    ALfloat value = 1.0f;
    alGetSourcef(source, AL_GAIN, &value);
    return value;
}

void setGain(unsigned int source, float gain) { alSourcef(source, AL_GAIN, gain); }

float pan(unsigned int source)
{
    ALfloat position[3] = {0, 0, 0};
    alGetSourcefv(source, AL_POSITION, position);
    return position[0];
}

// The source moves along x, with y and z at 0. OpenAL places only mono buffers this way; stereo
// ones play unpanned.
void setPan(unsigned int source, float pan) { alSource3f(source, AL_POSITION, pan, 0.0f, 0.0f); }

bool looping(unsigned int source)
{
    ALint value = AL_FALSE;
    alGetSourcei(source, AL_LOOPING, &value);
    return value == AL_TRUE;
}

void setLooping(unsigned int source, bool looping) { alSourcei(source, AL_LOOPING, looping ? AL_TRUE : AL_FALSE); }
void setRelative(unsigned int source, bool relative)
{
    alSourcei(source, AL_SOURCE_RELATIVE, relative ? AL_TRUE : AL_FALSE);
}

void queueBuffer(unsigned int source, unsigned int buffer) { alSourceQueueBuffers(source, 1, &buffer); }

unsigned int unqueueBuffer(unsigned int source)
{
    // Stays 0 when no buffer has been played through, as OpenAL then fails the call and writes
    // nothing; check buffersProcessed() first.
    ALuint buffer = 0;
    alSourceUnqueueBuffers(source, 1, &buffer);
    return buffer;
}

int buffersProcessed(unsigned int source)
{
    ALint count = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &count);
    return count;
}

int buffersQueued(unsigned int source)
{
    ALint count = 0;
    alGetSourcei(source, AL_BUFFERS_QUEUED, &count);
    return count;
}

float listenerGain()
{
    ALfloat gain = 1.0f;
    alGetListenerf(AL_GAIN, &gain);
    return gain;
}

// Scales the output of the whole context, on top of the gain of each source.
void setListenerGain(float gain) { alListenerf(AL_GAIN, gain); }

}  // namespace GAOpenAL

}  // namespace gx
