#ifndef GXAUDIO_PLATFORM_LINUX_GAOPENAL_H
#define GXAUDIO_PLATFORM_LINUX_GAOPENAL_H

namespace gx {

// The audio engine's OpenAL calls, one for one in plain types, so that only
// this folder sees OpenAL. Buffers and sources are OpenAL names; errors are
// OpenAL's, read and cleared with takeError().
constexpr int kGANoError = 0;

enum GASourceState { kGASourceInitial, kGASourcePlaying, kGASourcePaused, kGASourceStopped };

// The default output device and one context on it.
class GAAudioDevice {
public:
    GAAudioDevice() = default;
    // Makes no context current and closes the device.
    ~GAAudioDevice();
    GAAudioDevice(const GAAudioDevice&) = delete;
    GAAudioDevice& operator=(const GAAudioDevice&) = delete;

    // Opens the default device with a context mixing at the rate and makes it
    // current; false without a device. A device may open without a context.
    bool open(int mixerSampleRate);
    bool hasContext() const { return m_context != nullptr; }
    bool makeCurrent();

    static bool isContextCurrent();
    static void clearCurrentContext();

private:
    void* m_device = nullptr;
    void* m_context = nullptr;
};

namespace GAOpenAL {

int takeError();

void genBuffers(int count, unsigned int* buffers);
void deleteBuffers(int count, const unsigned int* buffers);
// `format` is a GAAudioFormat.
void bufferData(unsigned int buffer, int format, const void* data, int size, int frequency);

void genSources(int count, unsigned int* sources);
void deleteSources(int count, const unsigned int* sources);
// Buffer 0 detaches every buffer.
void setSourceBuffer(unsigned int source, unsigned int buffer);
GASourceState sourceState(unsigned int source);
void play(unsigned int source);
void pause(unsigned int source);
void stop(unsigned int source);
void rewind(unsigned int source);

float pitch(unsigned int source);
void setPitch(unsigned int source, float pitch);
float gain(unsigned int source);
void setGain(unsigned int source, float gain);
// Left -1 to right 1: the source's x position.
float pan(unsigned int source);
void setPan(unsigned int source, float pan);
bool looping(unsigned int source);
void setLooping(unsigned int source, bool looping);
// A relative source is not placed in the scene.
void setRelative(unsigned int source, bool relative);

// Streaming.
void queueBuffer(unsigned int source, unsigned int buffer);
unsigned int unqueueBuffer(unsigned int source);
int buffersProcessed(unsigned int source);
int buffersQueued(unsigned int source);

float listenerGain();
void setListenerGain(float gain);

}  // namespace GAOpenAL

}  // namespace gx

#endif
