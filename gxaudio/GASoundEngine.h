#ifndef GXAUDIO_GASOUNDENGINE_H
#define GXAUDIO_GASOUNDENGINE_H

#include "gxaudio/GAAsynchBufferLoader.h"
#include "gxaudio/GAAudioProtocols.h"
#include "gxaudio/platform/linux/GAOpenAL.h"

#include <atomic>
#include <functional>
#include <thread>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace gx {

class GXArray;
class GASoundSource;

constexpr int kGAMaxSources = 32;
constexpr int kGAInitialBufferTotal = 64;
constexpr int kGABufferTotalIncrement = 16;
constexpr int kGADefaultMixerSampleRate = 44100;
// Play results besides a source id.
constexpr unsigned int kGASoundNotPlayed = 0xFEEDBAB;
constexpr unsigned int kGANoSourceAvailable = 0xFEEDFAC;

enum GABufferState { kGABufferEmpty = 0, kGABufferLoaded = 1, kGABufferFailed = 2 };

// Told when a play failed because no OpenAL context was current.
class GABadContextListener {
public:
    virtual void badAlContextHandler() = 0;

protected:
    ~GABadContextListener() = default;
};

// Short sounds decoded whole into OpenAL buffers (addressed by sound id) and
// played on a fixed pool of up to 32 sources, split into source groups; a
// group hands its sources out round-robin. Main thread, except buffer loads,
// which are serialised by their own lock.
class GASoundEngine : public GAAudioInterruptProtocol {
public:
    // Opens the default device; without one the engine does not function and
    // every play answers kGASoundNotPlayed.
    GASoundEngine();
    ~GASoundEngine() override;
    GASoundEngine(const GASoundEngine&) = delete;
    GASoundEngine& operator=(const GASoundEngine&) = delete;

    // The mixer rate of engines made afterwards.
    static void setMixerSampleRate(float sampleRate);

    bool loadBuffer(int soundId, const std::string& filePath);
    // The data stays the caller's.
    bool loadBufferFromData(int soundId, const void* soundData, int format, int size, int freq);
    bool unloadBuffer(int soundId);
    // Loads the buffers on a thread of its own; asynchLoadProgress() goes
    // from 0 to 1 and the completion runs on the main thread afterwards.
    void loadBuffersAsynchronously(std::vector<GABufferLoadRequest> loadRequests,
                                   std::function<void()> completion = nullptr);
    bool validateBufferId(int soundId) const;
    float bufferDurationInSeconds(int soundId) const;
    int bufferSizeInBytes(int soundId) const;
    int bufferFrequencyInHertz(int soundId) const;

    // The OpenAL source id, kGASoundNotPlayed or kGANoSourceAvailable.
    unsigned int playSound(int soundId, int sourceGroupId, float pitch, float pan, float gain, bool loop);
    // A source of the group kept for the caller until it is destroyed (which
    // must happen before the engine goes); null when none can be had.
    std::unique_ptr<GASoundSource> soundSourceForSound(int soundId, int sourceGroupId);

    void stopSound(unsigned int sourceId);
    void pauseSound(unsigned int sourceId);
    void resumeSound(unsigned int sourceId);
    void stopAllSounds();
    void pauseAllSounds();
    void resumeAllSounds();
    void stopSourceGroup(int sourceGroupId);

    void setSourceGroupNonInterruptible(int sourceGroupId, bool isNonInterruptible);
    // A disabled group is stopped at once and plays nothing until enabled.
    void setSourceGroupEnabled(int sourceGroupId, bool enabled);
    bool sourceGroupEnabled(int sourceGroupId) const;
    // Stops everything and replaces the groups; the sizes must add up to at
    // most sourceTotal().
    void defineSourceGroups(const int* sourceGroupDefinitions, int total);
    // Entries that are not GXInteger count 0.
    void defineSourceGroups(GXArray* sourceGroupDefinitions);

    float masterGain() const;
    void setMasterGain(float gain);
    bool mute() const override { return m_mute; }
    void setMute(bool muteValue) override;
    bool enabled() const override { return m_enabled; }
    void setEnabled(bool enabledValue) override;

    int sourceGroupTotal() const { return static_cast<int>(m_sourceGroups.size()); }
    int sourceTotal() const { return m_sourceTotal; }
    int bufferTotal() const { return static_cast<int>(m_buffers.size()); }
    int lastErrorCode() const { return m_lastErrorCode; }
    bool functioning() const { return m_functioning; }
    float asynchLoadProgress() const { return m_asynchLoadProgress; }
    void setAsynchLoadProgress(float progress) { m_asynchLoadProgress = progress; }
    // The OpenAL source at a table index (0 when there is none).
    unsigned int sourceIdAtIndex(int index) const;
    bool isSourcePlaying(unsigned int sourceId) const;
    // The OpenAL listener gain itself (0 while muted).
    float listenerGain() const;

    // Context handling for interruptions.
    bool hasOpenALContext() const { return m_device.hasContext(); }
    bool makeContextCurrent();
    static bool isContextCurrent();
    static void clearCurrentContext();
    void setBadContextListener(GABadContextListener* listener) { m_badContextListener = listener; }

    // For GASoundSource.
    bool soundSourceAttachToBuffer(GASoundSource* source, int soundId);
    void soundSourcePreRelease(GASoundSource* source);

private:
    struct BufferInfo {
        unsigned int bufferId = 0;
        int bufferState = kGABufferEmpty;
        void* bufferData = nullptr;
        int format = 0;
        int sizeInBytes = 0;
        int frequencyInHertz = 0;
    };
    struct SourceInfo {
        bool usable = false;
        unsigned int sourceId = 0;
        unsigned int attachedBufferId = 0;
    };
    struct SourceGroup {
        int startIndex = 0;
        int currentIndex = 0;
        int totalSources = 0;
        bool silenced = false;
        bool nonInterruptible = false;
        std::vector<int> sourceStatuses;  // source index << 1 | locked
    };

    bool initOpenAL();
    void generateBuffers(int firstIndex, int lastIndex);
    void generateSources();
    void setUpSourceGroups(const int* definitions, int total);
    int getSourceIndexForSourceGroup(int sourceGroupId);
    void lockSource(int sourceIndex, bool lock);
    bool resizeBuffers(int increment);
    bool unloadBufferLocked(int soundId);
    bool validSourceGroup(int sourceGroupId) const;

    std::vector<BufferInfo> m_buffers;
    SourceInfo m_sources[kGAMaxSources];
    std::vector<SourceGroup> m_sourceGroups;
    GAAudioDevice m_device;
    float m_preMuteGain = 1.0f;
    std::recursive_mutex m_bufferLoadMutex;
    bool m_mute = false;
    bool m_enabled = true;
    int m_lastErrorCode = 0;
    bool m_functioning = false;
    std::atomic<float> m_asynchLoadProgress{0.0f};
    std::mutex m_asynchLoadMutex;
    std::vector<std::thread> m_loaderThreads;
    int m_sourceTotal = 0;
    GABadContextListener* m_badContextListener = nullptr;
};

}  // namespace gx

#endif
