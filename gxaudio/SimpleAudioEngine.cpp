/*
 * Forwards the game's audio calls to the audio manager, its background music and its sound engine,
 * with a buffer manager turning effect files into sound ids. sharedEngine() creates the facade on
 * first use, and the constructor fills the file-level pointers that the other methods rely on;
 * after end() they are null until sharedEngine() is called again. An effect goes from file name to
 * full path to sound id to a playing source, whose id the caller keeps for pausing or stopping it.
 */
#include "gxaudio/SimpleAudioEngine.h"

#include "gx/platform/GXFileUtils.h"
#include "gx/support/TypeInfo.h"
#include "gxaudio/GAAudioManager.h"
#include "gxaudio/GABufferManager.h"
#include "gxaudio/GALongAudioSource.h"
#include "gxaudio/GASoundSource.h"

#include <cstdlib>  // Required for: atexit()
#include <mutex>
#include <string>

namespace gxaudio {

using gx::GAAudioManager;
using gx::GABufferManager;
using gx::GASoundEngine;

namespace {

// Guards creation and teardown only; the forwarding methods read the pointers below without it.
std::mutex s_facadeMutex;
SimpleAudioEngine* s_sharedEngine = nullptr;
bool s_exitHookInstalled = false;
GAAudioManager* s_audioManager = nullptr;
GASoundEngine* s_soundEngine = nullptr;
GABufferManager* s_bufferManager = nullptr;

constexpr int kEffectSourceGroup = 0;

std::string fullPath(const char* path)
{
    // A null name is looked up as an empty one, since a std::string can not be built from null.
    return gx::GXFileUtils::sharedFileUtils()->fullPathForFilename(path ? path : "");
}

float clampVolume(float volume)
{
    // 1.5 becomes 1, -0.2 becomes 0 and 0.4 is kept.
    if (volume >= 1.0f)
        return 1.0f;
    return volume < 0.0f ? 0.0f : volume;
}

}  // namespace

SimpleAudioEngine* SimpleAudioEngine::sharedEngine()
{
    std::lock_guard<std::mutex> lock(s_facadeMutex);
    if (!s_sharedEngine) {
        s_sharedEngine = new SimpleAudioEngine();
        // OpenAL and the streaming threads must be gone before static teardown.
        if (!s_exitHookInstalled) {
            // The flag outlives end(), so a facade made again later does not register the hook a
            // second time.
            std::atexit(&SimpleAudioEngine::end);
            s_exitHookInstalled = true;
        }
    }
    return s_sharedEngine;
}

SimpleAudioEngine::SimpleAudioEngine()
{
    // Runs with s_facadeMutex held by sharedEngine(), so nothing called from here may call
    // sharedEngine() or end().
    s_audioManager = GAAudioManager::sharedManager();
    s_soundEngine = s_audioManager->soundEngine();
    s_bufferManager = new GABufferManager(s_soundEngine);
}

void SimpleAudioEngine::end()
{
    std::lock_guard<std::mutex> lock(s_facadeMutex);
    s_audioManager = nullptr;
    s_soundEngine = nullptr;
    GAAudioManager::end();
    delete s_bufferManager;
    s_bufferManager = nullptr;
    // Pointers kept from sharedEngine() are dead after this; the next call builds a new facade,
    // which starts unmuted and enabled.
    delete s_sharedEngine;
    s_sharedEngine = nullptr;
}

long SimpleAudioEngine::getClassTypeInfo() { return gx::gxTypeNameHash("SimpleAudioEngine"); }

void SimpleAudioEngine::preloadBackgroundMusic(const char* pszFilePath)
{
    s_audioManager->preloadBackgroundMusic(fullPath(pszFilePath));
}

void SimpleAudioEngine::playBackgroundMusic(const char* pszFilePath, bool bLoop)
{
    s_audioManager->playBackgroundMusic(fullPath(pszFilePath), bLoop);
}

// The release flag is ignored: the music is stopped the same way for either value.
void SimpleAudioEngine::stopBackgroundMusic(bool) { s_audioManager->stopBackgroundMusic(); }

void SimpleAudioEngine::pauseBackgroundMusic() { s_audioManager->pauseBackgroundMusic(); }

void SimpleAudioEngine::resumeBackgroundMusic() { s_audioManager->resumeBackgroundMusic(); }

void SimpleAudioEngine::rewindBackgroundMusic() { s_audioManager->rewindBackgroundMusic(); }

bool SimpleAudioEngine::willPlayBackgroundMusic() { return s_audioManager->willPlayBackgroundMusic(); }

bool SimpleAudioEngine::isBackgroundMusicPlaying() { return s_audioManager->isBackgroundMusicPlaying(); }

float SimpleAudioEngine::getBackgroundMusicVolume() { return s_audioManager->backgroundMusic()->volume(); }

void SimpleAudioEngine::setBackgroundMusicVolume(float volume)
{
    s_audioManager->backgroundMusic()->setVolume(clampVolume(volume));
}

float SimpleAudioEngine::getEffectsVolume() { return s_soundEngine->masterGain(); }

void SimpleAudioEngine::setEffectsVolume(float volume) { s_soundEngine->setMasterGain(clampVolume(volume)); }

unsigned int SimpleAudioEngine::playEffect(const char* pszFilePath, bool bLoop)
{
    // Unchanged pitch, centred, at full gain.
    return playEffect(pszFilePath, bLoop, 1.0f, 0.0f, 1.0f);
}

unsigned int SimpleAudioEngine::playEffect(const char* pszFilePath, bool bLoop, float pitch, float pan, float gain)
{
    const int soundId = s_bufferManager->bufferForFile(fullPath(pszFilePath), true);
    // No buffer could be had for the file, so the sound engine is not asked for a source.
    if (soundId == -1)
        return gx::kGASoundNotPlayed;
    return s_soundEngine->playSound(soundId, kEffectSourceGroup, pitch, pan, gain, bLoop);
}

// Takes the source id returned by playEffect(), not a buffer's sound id. Sources are reused
// round-robin, so an old id may by now belong to another effect.
void SimpleAudioEngine::pauseEffect(unsigned int nSoundId) { s_soundEngine->pauseSound(nSoundId); }

void SimpleAudioEngine::pauseAllEffects() { s_soundEngine->pauseAllSounds(); }

void SimpleAudioEngine::resumeEffect(unsigned int nSoundId) { s_soundEngine->resumeSound(nSoundId); }

void SimpleAudioEngine::resumeAllEffects() { s_soundEngine->resumeAllSounds(); }

void SimpleAudioEngine::stopEffect(unsigned int nSoundId) { s_soundEngine->stopSound(nSoundId); }

void SimpleAudioEngine::stopAllEffects() { s_soundEngine->stopAllSounds(); }

void SimpleAudioEngine::preloadEffect(const char* pszFilePath)
{
    // The sound id is dropped, so a failed load is not reported to the caller here.
    s_bufferManager->bufferForFile(fullPath(pszFilePath), true);
}

void SimpleAudioEngine::unloadEffect(const char* pszFilePath)
{
    // The name must resolve to the same full path as when the effect was loaded, or the buffer is
    // not found.
    s_bufferManager->releaseBufferForFile(fullPath(pszFilePath));
}

std::unique_ptr<gx::GASoundSource> SimpleAudioEngine::soundSourceForFile(const char* pszFilePath)
{
    const int soundId = s_bufferManager->bufferForFile(fullPath(pszFilePath), true);
    if (soundId == -1)
        return nullptr;
    // The returned object keeps a plain pointer to the sound engine, so the caller must destroy it
    // before end().
    return s_soundEngine->soundSourceForSound(soundId, kEffectSourceGroup);
}

void SimpleAudioEngine::setMute(bool muteValue)
{
    // Compared with the facade's own copy, so a change made directly on the audio manager is not
    // noticed here.
    if (muteValue == m_mute)
        return;
    m_mute = muteValue;
    s_audioManager->setMute(muteValue);
}

void SimpleAudioEngine::setEnabled(bool enabledValue)
{
    if (enabledValue == m_enabled)
        return;
    m_enabled = enabledValue;
    s_audioManager->setEnabled(enabledValue);
}

}  // namespace gxaudio
