/*
 * Forwards audio calls to the shared audio manager, its sound engine and a buffer manager, adding
 * little logic of its own. sharedEngine() builds the facade on first use, and the constructor
 * fills the static pointers that the other methods use without a null check, so it must run before
 * them and again after end(). Music calls go to the audio manager. Playing an effect first turns
 * its file path into a sound id through the buffer manager, then hands that id to the sound
 * engine.
 */
#include "gxaudio/platform/SimpleAudioEngine.h"

#include "gxaudio/GAAudioManager.h"
#include "gxaudio/GABufferManager.h"
#include "gxaudio/GALongAudioSource.h"
#include "gxaudio/GASoundSource.h"

#include <mutex>

namespace gx {

namespace {

// Guards building and tearing down the facade; the forwarding methods do not take it.
std::mutex s_facadeMutex;
SimpleAudioEngine* s_sharedEngine = nullptr;
// Borrowed, like the sound engine it hands out; the buffer manager and the facade are the objects
// deleted here.
GAAudioManager* s_audioManager = nullptr;
GASoundEngine* s_soundEngine = nullptr;
GABufferManager* s_bufferManager = nullptr;

constexpr int kEffectSourceGroup = 0;

}  // namespace

SimpleAudioEngine* SimpleAudioEngine::sharedEngine()
{
    std::lock_guard<std::mutex> lock(s_facadeMutex);
    if (!s_sharedEngine)
        s_sharedEngine = new SimpleAudioEngine();
    return s_sharedEngine;
}

SimpleAudioEngine::SimpleAudioEngine()
{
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
    delete s_sharedEngine;
    // Cleared so that the next sharedEngine() builds a new facade, which starts unmuted and
    // enabled again.
    s_sharedEngine = nullptr;
}

void SimpleAudioEngine::preloadBackgroundMusic(const std::string& filePath)
{
    s_audioManager->preloadBackgroundMusic(filePath);
}

void SimpleAudioEngine::playBackgroundMusic(const std::string& filePath)
{
    s_audioManager->playBackgroundMusic(filePath, true);
}

void SimpleAudioEngine::playBackgroundMusic(const std::string& filePath, bool loop)
{
    s_audioManager->playBackgroundMusic(filePath, loop);
}

void SimpleAudioEngine::stopBackgroundMusic() { s_audioManager->stopBackgroundMusic(); }

void SimpleAudioEngine::pauseBackgroundMusic() { s_audioManager->pauseBackgroundMusic(); }

void SimpleAudioEngine::resumeBackgroundMusic() { s_audioManager->resumeBackgroundMusic(); }

void SimpleAudioEngine::rewindBackgroundMusic() { s_audioManager->rewindBackgroundMusic(); }

bool SimpleAudioEngine::isBackgroundMusicPlaying() { return s_audioManager->isBackgroundMusicPlaying(); }

bool SimpleAudioEngine::willPlayBackgroundMusic() { return s_audioManager->willPlayBackgroundMusic(); }

unsigned int SimpleAudioEngine::playEffect(const std::string& filePath, bool loop)
{
    // The neutral values: normal pitch, centred, full gain.
    return playEffect(filePath, loop, 1.0f, 0.0f, 1.0f);
}

unsigned int SimpleAudioEngine::playEffect(const std::string& filePath, bool loop, float pitch, float pan, float gain)
{
    int soundId = s_bufferManager->bufferForFile(filePath, true);
    // -1 means the file gave no sound. It is turned into kGASoundNotPlayed here, so the sound
    // engine is never asked to play it.
    if (soundId == -1)
        return kGASoundNotPlayed;
    return s_soundEngine->playSound(soundId, kEffectSourceGroup, pitch, pan, gain, loop);
}

void SimpleAudioEngine::stopEffect(unsigned int soundId) { s_soundEngine->stopSound(soundId); }

void SimpleAudioEngine::pauseEffect(unsigned int soundId) { s_soundEngine->pauseSound(soundId); }

void SimpleAudioEngine::resumeEffect(unsigned int soundId) { s_soundEngine->resumeSound(soundId); }

void SimpleAudioEngine::stopAllEffects() { s_soundEngine->stopAllSounds(); }

void SimpleAudioEngine::pauseAllEffects() { s_soundEngine->pauseAllSounds(); }

void SimpleAudioEngine::resumeAllEffects() { s_soundEngine->resumeAllSounds(); }

// The id is dropped, so a failed load goes unreported here; playEffect() asks for the file again
// and meets the -1 itself.
void SimpleAudioEngine::preloadEffect(const std::string& filePath) { s_bufferManager->bufferForFile(filePath, true); }

void SimpleAudioEngine::unloadEffect(const std::string& filePath) { s_bufferManager->releaseBufferForFile(filePath); }

std::unique_ptr<GASoundSource> SimpleAudioEngine::soundSourceForFile(const std::string& filePath)
{
    int soundId = s_bufferManager->bufferForFile(filePath, true);
    // The caller owns the source it gets and must expect null for a file that gives no sound.
    if (soundId == -1)
        return nullptr;
    return s_soundEngine->soundSourceForSound(soundId, kEffectSourceGroup);
}

float SimpleAudioEngine::backgroundMusicVolume() { return s_audioManager->backgroundMusic()->volume(); }

void SimpleAudioEngine::setBackgroundMusicVolume(float volume) { s_audioManager->backgroundMusic()->setVolume(volume); }

float SimpleAudioEngine::effectsVolume() { return s_soundEngine->masterGain(); }

void SimpleAudioEngine::setEffectsVolume(float volume) { s_soundEngine->setMasterGain(volume); }

void SimpleAudioEngine::setMute(bool muteValue)
{
    // Compared with the facade's own copy, not the manager's state: on a new facade setMute(false)
    // stops here, as m_mute starts false.
    if (muteValue == m_mute)
        return;
    m_mute = muteValue;
    s_audioManager->setMute(muteValue);
}

void SimpleAudioEngine::setEnabled(bool enabledValue)
{
    // m_enabled starts true, so a first setEnabled(true) never reaches the manager.
    if (enabledValue == m_enabled)
        return;
    m_enabled = enabledValue;
    s_audioManager->setEnabled(enabledValue);
}

}  // namespace gx
