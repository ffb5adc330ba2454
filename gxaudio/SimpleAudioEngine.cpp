#include "gxaudio/SimpleAudioEngine.h"

#include "gx/platform/GXFileUtils.h"
#include "gx/support/TypeInfo.h"
#include "gxaudio/platform/SimpleAudioEngine.h"

#include <cstdlib>  // Required for: atexit()

namespace gxaudio {

namespace {

SimpleAudioEngine* s_sharedEngine = nullptr;
bool s_exitHookInstalled = false;

std::string fullPath(const char* path)
{
    return gx::GXFileUtils::sharedFileUtils()->fullPathForFilename(path ? path : "");
}

gx::SimpleAudioEngine* platform() { return gx::SimpleAudioEngine::sharedEngine(); }

float clampVolume(float volume)
{
    if (volume >= 1.0f)
        return 1.0f;
    return volume < 0.0f ? 0.0f : volume;
}

}  // namespace

SimpleAudioEngine* SimpleAudioEngine::sharedEngine()
{
    if (!s_sharedEngine) {
        s_sharedEngine = new SimpleAudioEngine();
        // OpenAL and the streaming threads must be gone before static teardown.
        if (!s_exitHookInstalled) {
            platform();
            std::atexit(&SimpleAudioEngine::end);
            s_exitHookInstalled = true;
        }
    }
    return s_sharedEngine;
}

void SimpleAudioEngine::end()
{
    delete s_sharedEngine;
    s_sharedEngine = nullptr;
    gx::SimpleAudioEngine::end();
}

long SimpleAudioEngine::getClassTypeInfo() { return gx::gxTypeNameHash("SimpleAudioEngine"); }

void SimpleAudioEngine::preloadBackgroundMusic(const char* pszFilePath)
{
    platform()->preloadBackgroundMusic(fullPath(pszFilePath));
}

void SimpleAudioEngine::playBackgroundMusic(const char* pszFilePath, bool bLoop)
{
    platform()->playBackgroundMusic(fullPath(pszFilePath), bLoop);
}

void SimpleAudioEngine::stopBackgroundMusic(bool) { platform()->stopBackgroundMusic(); }

void SimpleAudioEngine::pauseBackgroundMusic() { platform()->pauseBackgroundMusic(); }

void SimpleAudioEngine::resumeBackgroundMusic() { platform()->resumeBackgroundMusic(); }

void SimpleAudioEngine::rewindBackgroundMusic() { platform()->rewindBackgroundMusic(); }

bool SimpleAudioEngine::willPlayBackgroundMusic() { return platform()->willPlayBackgroundMusic(); }

bool SimpleAudioEngine::isBackgroundMusicPlaying() { return platform()->isBackgroundMusicPlaying(); }

float SimpleAudioEngine::getBackgroundMusicVolume() { return platform()->backgroundMusicVolume(); }

void SimpleAudioEngine::setBackgroundMusicVolume(float volume)
{
    platform()->setBackgroundMusicVolume(clampVolume(volume));
}

float SimpleAudioEngine::getEffectsVolume() { return platform()->effectsVolume(); }

void SimpleAudioEngine::setEffectsVolume(float volume) { platform()->setEffectsVolume(clampVolume(volume)); }

unsigned int SimpleAudioEngine::playEffect(const char* pszFilePath, bool bLoop)
{
    return platform()->playEffect(fullPath(pszFilePath), bLoop);
}

void SimpleAudioEngine::pauseEffect(unsigned int nSoundId) { platform()->pauseEffect(nSoundId); }

void SimpleAudioEngine::pauseAllEffects() { platform()->pauseAllEffects(); }

void SimpleAudioEngine::resumeEffect(unsigned int nSoundId) { platform()->resumeEffect(nSoundId); }

void SimpleAudioEngine::resumeAllEffects() { platform()->resumeAllEffects(); }

void SimpleAudioEngine::stopEffect(unsigned int nSoundId) { platform()->stopEffect(nSoundId); }

void SimpleAudioEngine::stopAllEffects() { platform()->stopAllEffects(); }

void SimpleAudioEngine::preloadEffect(const char* pszFilePath) { platform()->preloadEffect(fullPath(pszFilePath)); }

void SimpleAudioEngine::unloadEffect(const char* pszFilePath) { platform()->unloadEffect(fullPath(pszFilePath)); }

}  // namespace gxaudio
