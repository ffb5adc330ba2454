#ifndef GXAUDIO_SIMPLEAUDIOENGINE_H
#define GXAUDIO_SIMPLEAUDIOENGINE_H

#include "gxaudio/GAAudioProtocols.h"

#include <memory>

namespace gx {
class GASoundSource;
}

namespace gxaudio {

class TypeInfo {
public:
    virtual ~TypeInfo() = default;
    virtual long getClassTypeInfo() = 0;
};

// The audio facade for the game and its scripts, over the audio manager:
// music on its channel 0, every effect in source group 0 of its sound engine,
// effect files mapped to sound ids (loaded at their first play or preload).
// File names go through the file utilities' search paths first, so effects
// are cached by full path. Main thread only.
class SimpleAudioEngine : public TypeInfo, public gx::GAAudioInterruptProtocol {
public:
    static SimpleAudioEngine* sharedEngine();
    // Releases the facade and the whole audio engine; harmless when repeated.
    // Runs by itself at exit, before static objects are destroyed.
    static void end();

    long getClassTypeInfo() override;

    void preloadBackgroundMusic(const char* pszFilePath);
    void playBackgroundMusic(const char* pszFilePath, bool bLoop = false);
    void stopBackgroundMusic(bool bReleaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    bool willPlayBackgroundMusic();
    bool isBackgroundMusicPlaying();

    float getBackgroundMusicVolume();
    // Clamped to 0..1.
    void setBackgroundMusicVolume(float volume);
    float getEffectsVolume();
    // Clamped to 0..1: the sound engine's master gain.
    void setEffectsVolume(float volume);

    // The effect id: the source it plays on, kGASoundNotPlayed or kGANoSourceAvailable.
    unsigned int playEffect(const char* pszFilePath, bool bLoop = false);
    unsigned int playEffect(const char* pszFilePath, bool bLoop, float pitch, float pan, float gain);
    void pauseEffect(unsigned int nSoundId);
    void pauseAllEffects();
    void resumeEffect(unsigned int nSoundId);
    void resumeAllEffects();
    void stopEffect(unsigned int nSoundId);
    void stopAllEffects();
    void preloadEffect(const char* pszFilePath);
    void unloadEffect(const char* pszFilePath);
    // A source of its own for the file's sound; null when the file does not load.
    std::unique_ptr<gx::GASoundSource> soundSourceForFile(const char* pszFilePath);

    // Passed on to the audio manager.
    bool mute() const override { return m_mute; }
    void setMute(bool muteValue) override;
    bool enabled() const override { return m_enabled; }
    void setEnabled(bool enabledValue) override;

private:
    SimpleAudioEngine();
    ~SimpleAudioEngine() override = default;

    bool m_mute = false;
    bool m_enabled = true;
};

}  // namespace gxaudio

#endif
