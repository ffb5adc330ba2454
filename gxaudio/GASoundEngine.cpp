/*
 * Plays short sounds from buffers through a fixed pool of OpenAL sources. Construction opens the
 * device, creates buffers and sources, and puts all sources into one group, which
 * defineSourceGroups() can split. A sound is loaded into a slot numbered by its sound id;
 * playSound() then picks a source from a group, attaches the slot's buffer and starts it. Loading
 * may also run on loader threads, which report completion through the main thread. OpenAL keeps an
 * error until it is read, so the code calls takeError() to clear old errors before the calls it
 * wants to check.
 */
#include "gxaudio/GASoundEngine.h"

#include "gx/cocoa/GXArray.h"
#include "gx/cocoa/GXInteger.h"
#include "gx/platform/GXCommon.h"
#include "gxaudio/GAMainThread.h"
#include "gxaudio/GAOpenALAudioData.h"
#include "gxaudio/GASoundSource.h"
#include "gxaudio/GAUtilities.h"
#include "gxaudio/platform/linux/GAOpenAL.h"

#include <cstdlib>  // Required for: free()

namespace gx {

namespace {

// Shared by all engines and read when a device is opened, so setMixerSampleRate() has an effect
// just on engines constructed after it.
float s_mixerSampleRate = kGADefaultMixerSampleRate;
bool s_mixerRateSet = false;

}  // namespace

GASoundEngine::GASoundEngine()
{
    // The slots must exist before initOpenAL(), which writes a buffer id or a failed state into
    // each of them.
    m_buffers.resize(kGAInitialBufferTotal);
    if (initOpenAL()) {
        int definitions[1] = {m_sourceTotal};
        setUpSourceGroups(definitions, 1);
        m_functioning = true;
        m_preMuteGain = masterGain();
    } else {
        GXLog("no audio device: sound is off");
    }
}

GASoundEngine::~GASoundEngine()
{
    // Loader threads use this engine, so they have to end before anything they touch is torn down.
    for (std::thread& loader : m_loaderThreads)
        loader.join();
    m_device.makeCurrent();
    stopAllSounds();
    m_sourceGroups.clear();
    for (int i = 0; i < m_sourceTotal; ++i) {
        // OpenAL refuses to delete a buffer that is still attached to a source, so the sources are
        // detached and deleted before the buffers.
        GAOpenAL::setSourceBuffer(m_sources[i].sourceId, 0);
        GAOpenAL::deleteSources(1, &m_sources[i].sourceId);
    }
    for (BufferInfo& buffer : m_buffers) {
        if (m_device.hasContext())
            GAOpenAL::deleteBuffers(1, &buffer.bufferId);
    }
    // m_device closes the context and the device.
}

void GASoundEngine::setMixerSampleRate(float sampleRate)
{
    s_mixerSampleRate = sampleRate;
    s_mixerRateSet = true;
}

bool GASoundEngine::initOpenAL()
{
    if (!s_mixerRateSet) {
        s_mixerSampleRate = kGADefaultMixerSampleRate;
        s_mixerRateSet = true;
    }
    if (!m_device.open(static_cast<int>(s_mixerSampleRate)))
        return false;
    if (m_device.hasContext()) {
        generateBuffers(0, kGAInitialBufferTotal - 1);
        generateSources();
    } else {
        // The device counts as open even without a context; marking the slots failed makes
        // validateBufferId() refuse them.
        GXLog("no OpenAL context on the audio device");
        for (BufferInfo& buffer : m_buffers)
            buffer.bufferState = kGABufferFailed;
    }
    GAOpenAL::takeError();
    return true;
}

// Both indices are inclusive. One failed slot does not end the loop, so the others can still be
// used.
void GASoundEngine::generateBuffers(int firstIndex, int lastIndex)
{
    GAOpenAL::takeError();
    for (int i = firstIndex; i <= lastIndex; ++i) {
        GAOpenAL::genBuffers(1, &m_buffers[i].bufferId);
        m_buffers[i].bufferData = nullptr;
        m_buffers[i].bufferState = GAOpenAL::takeError() == kGANoError ? kGABufferEmpty : kGABufferFailed;
    }
}

// Creates sources until one fails or kGAMaxSources is reached. The working ones therefore fill
// indices 0 to m_sourceTotal - 1, which the loops over all sources rely on.
void GASoundEngine::generateSources()
{
    m_sourceTotal = 0;
    for (int i = 0; i < kGAMaxSources; ++i)
        m_sources[i] = SourceInfo();
    GAOpenAL::takeError();
    for (int i = 0; i < kGAMaxSources; ++i) {
        GAOpenAL::genSources(1, &m_sources[i].sourceId);
        if ((m_lastErrorCode = GAOpenAL::takeError()) != kGANoError) {
            m_sources[i].sourceId = 0;
            break;
        }
        // A trial call: a source that cannot even take the null buffer is deleted again and not
        // counted.
        GAOpenAL::setSourceBuffer(m_sources[i].sourceId, 0);
        if ((m_lastErrorCode = GAOpenAL::takeError()) != kGANoError) {
            GAOpenAL::deleteSources(1, &m_sources[i].sourceId);
            m_sources[i].sourceId = 0;
            break;
        }
        m_sources[i].usable = true;
        ++m_sourceTotal;
    }
}

// Hands out consecutive sources in the order of the definitions and cuts sizes down to what is
// left. With 32 sources, sizes 8, 40 and 4 become 8, 24 and 0. Negative sizes count as 0, and a
// group keeps its id even when it is empty.
void GASoundEngine::setUpSourceGroups(const int* definitions, int total)
{
    m_sourceGroups.assign(total > 0 ? total : 0, SourceGroup());
    int first = 0;
    for (int i = 0; i < total; ++i) {
        SourceGroup& group = m_sourceGroups[i];
        int size = definitions[i] > 0 ? definitions[i] : 0;
        if (first + size > m_sourceTotal)
            size = m_sourceTotal - first > 0 ? m_sourceTotal - first : 0;
        group.totalSources = size;
        // A status packs the source index above a lock bit: source 5 is stored as 10, and as 11
        // while locked.
        for (int j = 0; j < size; ++j)
            group.sourceStatuses.push_back((first + j) << 1);
        first += size;
    }
}

void GASoundEngine::defineSourceGroups(const int* sourceGroupDefinitions, int total)
{
    stopAllSounds();
    setUpSourceGroups(sourceGroupDefinitions, total);
}

void GASoundEngine::defineSourceGroups(GXArray* sourceGroupDefinitions)
{
    std::vector<int> sizes;
    for (unsigned int i = 0; sourceGroupDefinitions && i < sourceGroupDefinitions->count(); ++i) {
        GXInteger* size = dynamic_cast<GXInteger*>(sourceGroupDefinitions->objectAtIndex(i));
        // An entry that is not a GXInteger becomes an empty group, so the ids of later groups do
        // not shift. A null array gives no groups at all.
        sizes.push_back(size ? size->getValue() : 0);
    }
    defineSourceGroups(sizes.data(), static_cast<int>(sizes.size()));
}

bool GASoundEngine::validSourceGroup(int sourceGroupId) const
{
    return sourceGroupId >= 0 && sourceGroupId < static_cast<int>(m_sourceGroups.size());
}

// Searches the group round robin, starting after the source handed out last. In a group of 3 with
// startIndex 2, the places are tried in the order 2, 0, 1. Locked sources are skipped. An
// interruptible group gives up its next unlocked source even if it is playing, while a
// non-interruptible one gives just a source that is not playing. Answers -1 when the group is
// invalid, empty or has no source to give.
int GASoundEngine::getSourceIndexForSourceGroup(int sourceGroupId)
{
    if (!validSourceGroup(sourceGroupId))
        return -1;
    SourceGroup& group = m_sourceGroups[sourceGroupId];
    if (group.totalSources == 0)
        return -1;
    // After the last place was handed out, startIndex equals the group size and wraps here.
    if (group.startIndex >= group.totalSources)
        group.startIndex = 0;
    group.currentIndex = group.startIndex;
    do {
        int status = group.sourceStatuses[group.currentIndex];
        if ((status & 1) == 0) {
            int sourceIndex = status >> 1;
            bool take = !group.nonInterruptible;
            if (!take) {
                take = GAOpenAL::sourceState(m_sources[sourceIndex].sourceId) != kGASourcePlaying;
            }
            if (take) {
                group.startIndex = group.currentIndex + 1;
                return sourceIndex;
            }
        }
        if (++group.currentIndex >= group.totalSources)
            group.currentIndex = 0;
    } while (group.currentIndex != group.startIndex);
    return -1;
}

void GASoundEngine::lockSource(int sourceIndex, bool lock)
{
    // Groups never share a source, so the search can end at the first match.
    for (SourceGroup& group : m_sourceGroups) {
        for (int& status : group.sourceStatuses) {
            if ((status >> 1) == sourceIndex) {
                status = lock ? (status | 1) : (status & ~1);
                return;
            }
        }
    }
}

unsigned int GASoundEngine::playSound(int soundId, int sourceGroupId, float pitch, float pan, float gain, bool loop)
{
    // An invalid group id passes this test and is caught by the source search, so it yields
    // kGANoSourceAvailable rather than kGASoundNotPlayed.
    if (!m_enabled || !m_functioning || !validateBufferId(soundId) ||
        (validSourceGroup(sourceGroupId) && m_sourceGroups[sourceGroupId].silenced))
        return kGASoundNotPlayed;
    int sourceIndex = getSourceIndexForSourceGroup(sourceGroupId);
    if (sourceIndex < 0)
        return kGANoSourceAvailable;

    unsigned int source = m_sources[sourceIndex].sourceId;
    unsigned int buffer = m_buffers[soundId].bufferId;
    GAOpenAL::takeError();
    // OpenAL does not accept a new buffer on a playing source, so the sound it interrupts has to
    // stop first.
    if (GAOpenAL::sourceState(source) == kGASourcePlaying)
        GAOpenAL::stop(source);
    GAOpenAL::setSourceBuffer(source, buffer);
    GAOpenAL::setPitch(source, pitch);
    GAOpenAL::setLooping(source, loop);
    GAOpenAL::setGain(source, gain);
    GAOpenAL::setPan(source, pan);
    // One check covers all five settings, because the first error stays recorded until it is read.
    // The source starts just when none of them failed.
    int error = GAOpenAL::takeError();
    if (error == kGANoError) {
        GAOpenAL::play(source);
        error = GAOpenAL::takeError();
    }
    if (error != kGANoError) {
        m_lastErrorCode = error;
        // The listener is told just when the context is no longer current; other errors show up in
        // the result and m_lastErrorCode.
        if (!GAAudioDevice::isContextCurrent() && m_badContextListener)
            m_badContextListener->badAlContextHandler();
        return kGANoSourceAvailable;
    }
    // unloadBufferLocked() uses this record to find the sources it must detach.
    m_sources[sourceIndex].attachedBufferId = buffer;
    return source;
}

std::unique_ptr<GASoundSource> GASoundEngine::soundSourceForSound(int soundId, int sourceGroupId)
{
    if (!m_functioning)
        return nullptr;
    int sourceIndex = getSourceIndexForSourceGroup(sourceGroupId);
    if (sourceIndex < 0)
        return nullptr;
    std::unique_ptr<GASoundSource> source(new GASoundSource(this, m_sources[sourceIndex].sourceId, sourceIndex));
    // Takes the source out of the round robin, so playSound() cannot reuse it while a
    // GASoundSource controls it; soundSourcePreRelease() gives it back.
    lockSource(sourceIndex, true);
    if (!soundSourceAttachToBuffer(source.get(), soundId))
        return nullptr;
    // The source may have played another sound before, so its settings are put back to neutral.
    source->setPitch(1.0f);
    source->setPan(0.0f);
    source->setGain(1.0f);
    source->setLooping(false);
    return source;
}

bool GASoundEngine::soundSourceAttachToBuffer(GASoundSource* source, int soundId)
{
    if (soundId < 0 || soundId >= bufferTotal())
        return false;
    unsigned int sourceId = source->sourceId();
    if (GAOpenAL::sourceState(sourceId) == kGASourcePlaying)
        GAOpenAL::stop(sourceId);
    GAOpenAL::takeError();
    GAOpenAL::setSourceBuffer(sourceId, m_buffers[soundId].bufferId);
    int error = GAOpenAL::takeError();
    if (error != kGANoError) {
        m_lastErrorCode = error;
        return false;
    }
    m_sources[source->sourceIndex()].attachedBufferId = m_buffers[soundId].bufferId;
    source->setAttachedSoundId(soundId);
    return true;
}

void GASoundEngine::soundSourcePreRelease(GASoundSource* source) { lockSource(source->sourceIndex(), false); }

bool GASoundEngine::loadBuffer(int soundId, const std::string& filePath)
{
    std::string path = GAUtilities::fullPathFromRelativePath(filePath);
    if (path.empty())
        return false;
    int size = 0;
    int format = 0;
    int freq = 0;
    void* data = GAGetOpenALAudioData(path, &size, &format, &freq);
    // Called even when decoding failed: null data makes it mark the slot as failed, and free()
    // accepts null. Decoding itself happens before the buffer lock is taken.
    bool loaded = loadBufferFromData(soundId, data, format, size, freq);
    std::free(data);
    return loaded;
}

bool GASoundEngine::resizeBuffers(int increment)
{
    size_t old = m_buffers.size();
    try {
        m_buffers.resize(old + increment);
    } catch (const std::bad_alloc&) {
        return false;
    }
    // Creates buffers for the new slots alone; the existing ones keep their ids and contents.
    generateBuffers(static_cast<int>(old), static_cast<int>(m_buffers.size()) - 1);
    return true;
}

bool GASoundEngine::loadBufferFromData(int soundId, const void* soundData, int format, int size, int freq)
{
    // Makes loads and unloads from different threads take turns; the mutex stays held through the
    // nested resize and unload.
    std::lock_guard<std::recursive_mutex> lock(m_bufferLoadMutex);
    if (!m_functioning || soundId < 0)
        return false;
    if (soundId >= bufferTotal()) {
        // Grows in whole steps, just far enough to include soundId. With 100 slots and a step of
        // 50, id 120 adds 50, while id 150 gives (50 / 50 + 1) * 50 = 100.
        int increment = ((soundId - bufferTotal()) / kGABufferTotalIncrement + 1) * kGABufferTotalIncrement;
        if (!resizeBuffers(increment))
            return false;
    }
    // Must come after the resize, which may move the slots and leave an earlier reference
    // dangling.
    BufferInfo& slot = m_buffers[soundId];
    if (!soundData) {
        slot.bufferState = kGABufferFailed;
        return false;
    }
    // Failed slots go through unloading as well, which gives them a new buffer id and so another
    // chance to load.
    if (slot.bufferState != kGABufferEmpty && !unloadBufferLocked(soundId))
        return false;
    GAOpenAL::takeError();
    GAOpenAL::bufferData(slot.bufferId, format, soundData, size, freq);
    int error = GAOpenAL::takeError();
    if (error != kGANoError) {
        m_lastErrorCode = error;
        slot.bufferState = kGABufferFailed;
        return false;
    }
    slot.format = format;
    slot.sizeInBytes = size;
    slot.frequencyInHertz = freq;
    // Set after the other fields, since this state is what lets validateBufferId() accept the
    // slot.
    slot.bufferState = kGABufferLoaded;
    return true;
}

// Starts one thread per call and returns at once. The completion is posted after the loader's
// main() has returned, so it runs when the main loop drains its tasks. The thread object stays in
// m_loaderThreads until the destructor joins it.
void GASoundEngine::loadBuffersAsynchronously(std::vector<GABufferLoadRequest> loadRequests,
                                              std::function<void()> completion)
{
    std::lock_guard<std::mutex> lock(m_asynchLoadMutex);
    m_asynchLoadProgress = 0.0f;
    m_loaderThreads.emplace_back([this, requests = std::move(loadRequests), completion]() mutable {
        GAAsynchBufferLoader(std::move(requests), this).main();
        if (completion)
            GAPostToMainThread(completion);
    });
}

bool GASoundEngine::unloadBuffer(int soundId)
{
    std::lock_guard<std::recursive_mutex> lock(m_bufferLoadMutex);
    return unloadBufferLocked(soundId);
}

// Frees a slot's buffer and creates a new, empty one in its place; the caller must hold
// m_bufferLoadMutex. Every source that has the buffer attached is stopped and detached first,
// because OpenAL would otherwise refuse the deletion. Sounds still playing from this slot are
// therefore cut off.
bool GASoundEngine::unloadBufferLocked(int soundId)
{
    if (soundId < 0 || soundId >= bufferTotal())
        return false;
    BufferInfo& slot = m_buffers[soundId];
    for (int i = 0; i < m_sourceTotal; ++i) {
        if (m_sources[i].attachedBufferId != slot.bufferId)
            continue;
        GAOpenAL::stop(m_sources[i].sourceId);
        GAOpenAL::takeError();
        GAOpenAL::setSourceBuffer(m_sources[i].sourceId, 0);
        if (GAOpenAL::takeError() == kGANoError)
            m_sources[i].attachedBufferId = 0;
    }
    GAOpenAL::takeError();
    GAOpenAL::deleteBuffers(1, &slot.bufferId);
    int error = GAOpenAL::takeError();
    if (error != kGANoError) {
        m_lastErrorCode = error;
        slot.bufferState = kGABufferFailed;
        return false;
    }
    GAOpenAL::genBuffers(1, &slot.bufferId);
    error = GAOpenAL::takeError();
    if (error != kGANoError) {
        m_lastErrorCode = error;
        slot.bufferState = kGABufferFailed;
        return false;
    }
    slot.bufferState = kGABufferEmpty;
    return true;
}

bool GASoundEngine::validateBufferId(int soundId) const
{
    return soundId >= 0 && soundId < bufferTotal() && m_buffers[soundId].bufferState == kGABufferLoaded;
}

float GASoundEngine::bufferDurationInSeconds(int soundId) const
{
    if (!validateBufferId(soundId))
        return -1.0f;
    const BufferInfo& slot = m_buffers[soundId];
    // Frames per byte: 176,400 bytes of 16-bit stereo at 44,100 Hz give 4 * 0.25 = 1 second.
    float factor = 0.0f;
    switch (slot.format) {
    case kGAFormatMono8: factor = 1.0f; break;
    case kGAFormatMono16: factor = 0.5f; break;
    case kGAFormatStereo8: factor = 0.5f; break;
    case kGAFormatStereo16: factor = 0.25f; break;
    default: break;
    }
    return static_cast<float>(slot.sizeInBytes) / static_cast<float>(slot.frequencyInHertz) * factor;
}

int GASoundEngine::bufferSizeInBytes(int soundId) const
{
    return validateBufferId(soundId) ? m_buffers[soundId].sizeInBytes : -1;
}

int GASoundEngine::bufferFrequencyInHertz(int soundId) const
{
    return validateBufferId(soundId) ? m_buffers[soundId].frequencyInHertz : -1;
}

void GASoundEngine::stopSound(unsigned int sourceId)
{
    if (m_functioning)
        GAOpenAL::stop(sourceId);
}

void GASoundEngine::pauseSound(unsigned int sourceId)
{
    if (m_functioning)
        GAOpenAL::pause(sourceId);
}

void GASoundEngine::resumeSound(unsigned int sourceId)
{
    if (!m_functioning)
        return;
    // Playing a source that already plays would restart it from the beginning, and a stopped one
    // would start again, so just paused sources go on.
    if (GAOpenAL::sourceState(sourceId) == kGASourcePaused)
        GAOpenAL::play(sourceId);
}

void GASoundEngine::stopAllSounds()
{
    for (int i = 0; i < m_sourceTotal; ++i)
        GAOpenAL::stop(m_sources[i].sourceId);
}

void GASoundEngine::pauseAllSounds()
{
    for (int i = 0; i < m_sourceTotal; ++i)
        GAOpenAL::pause(m_sources[i].sourceId);
}

void GASoundEngine::resumeAllSounds()
{
    for (int i = 0; i < m_sourceTotal; ++i)
        resumeSound(m_sources[i].sourceId);
}

void GASoundEngine::stopSourceGroup(int sourceGroupId)
{
    if (!m_functioning || !validSourceGroup(sourceGroupId))
        return;
    // The shift drops the lock bit, so sources held by a GASoundSource are stopped too.
    for (int status : m_sourceGroups[sourceGroupId].sourceStatuses)
        GAOpenAL::stop(m_sources[status >> 1].sourceId);
}

void GASoundEngine::setSourceGroupNonInterruptible(int sourceGroupId, bool isNonInterruptible)
{
    if (validSourceGroup(sourceGroupId))
        m_sourceGroups[sourceGroupId].nonInterruptible = isNonInterruptible;
}

void GASoundEngine::setSourceGroupEnabled(int sourceGroupId, bool enabled)
{
    if (!validSourceGroup(sourceGroupId))
        return;
    // playSound() refuses a silenced group. Enabling it again lets new sounds start but does not
    // bring back the stopped ones.
    m_sourceGroups[sourceGroupId].silenced = !enabled;
    if (!enabled)
        stopSourceGroup(sourceGroupId);
}

bool GASoundEngine::sourceGroupEnabled(int sourceGroupId) const
{
    return validSourceGroup(sourceGroupId) && !m_sourceGroups[sourceGroupId].silenced;
}

// Answers the gain that applies without mute, so a muted engine does not report 0.
float GASoundEngine::masterGain() const
{
    if (m_mute)
        return m_preMuteGain;
    return GAOpenAL::listenerGain();
}

void GASoundEngine::setMasterGain(float gain)
{
    if (m_mute)
        m_preMuteGain = gain;
    else
        GAOpenAL::setListenerGain(gain);
}

void GASoundEngine::setMute(bool muteValue)
{
    if (muteValue == m_mute)
        return;
    if (muteValue) {
        // Must be read before m_mute changes, as masterGain() would then answer the old remembered
        // value. With a gain of 0.8, muting sets the listener to 0 and remembers 0.8;
        // setMasterGain(0.5) while muted replaces that, and unmuting applies 0.5.
        m_preMuteGain = masterGain();
        GAOpenAL::setListenerGain(0.0f);
    } else {
        GAOpenAL::setListenerGain(m_preMuteGain);
    }
    m_mute = muteValue;
}

void GASoundEngine::setEnabled(bool enabledValue)
{
    if (enabledValue == m_enabled)
        return;
    // From here on playSound() refuses new sounds; those already playing are stopped below.
    m_enabled = enabledValue;
    if (!m_enabled)
        stopAllSounds();
}

unsigned int GASoundEngine::sourceIdAtIndex(int index) const
{
    // Answers 0 for an index outside the sources that were created.
    return index >= 0 && index < m_sourceTotal ? m_sources[index].sourceId : 0;
}

bool GASoundEngine::isSourcePlaying(unsigned int sourceId) const
{
    return GAOpenAL::sourceState(sourceId) == kGASourcePlaying;
}

float GASoundEngine::listenerGain() const
{
    // The listener's actual gain, which muting sets to 0, unlike masterGain().
    return GAOpenAL::listenerGain();
}

bool GASoundEngine::makeContextCurrent()
{
    return m_device.makeCurrent();
}

bool GASoundEngine::isContextCurrent() { return GAAudioDevice::isContextCurrent(); }

void GASoundEngine::clearCurrentContext() { GAAudioDevice::clearCurrentContext(); }

}  // namespace gx
