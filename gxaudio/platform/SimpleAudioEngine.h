#ifndef GXAUDIO_PLATFORM_SIMPLEAUDIOENGINE_H
#define GXAUDIO_PLATFORM_SIMPLEAUDIOENGINE_H

#include "gxaudio/GAAudioProtocols.h"

#include <memory>
#include <string>

namespace gx {

class GASoundSource;

// The platform facade over the audio manager: music on channel 0, every
// effect in source group 0 of the sound engine, effect files mapped to sound
// ids (loaded at their first play or preload).
class SimpleAudioEngine : public GAAudioInterruptProtocol {
public:
    static SimpleAudioEngine* sharedEngine();
    // Releases the facade and the audio manager; harmless when there is none.
    static void end();

    void preloadBackgroundMusic(const std::string& filePath);
    void playBackgroundMusic(const std::string& filePath);
    void playBackgroundMusic(const std::string& filePath, bool loop);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    bool isBackgroundMusicPlaying();
    bool willPlayBackgroundMusic();

    // The effect id: the source it plays on, kGASoundNotPlayed or kGANoSourceAvailable.
    unsigned int playEffect(const std::string& filePath, bool loop);
    unsigned int playEffect(const std::string& filePath, bool loop, float pitch, float pan, float gain);
    void stopEffect(unsigned int soundId);
    void pauseEffect(unsigned int soundId);
    void resumeEffect(unsigned int soundId);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    void preloadEffect(const std::string& filePath);
    void unloadEffect(const std::string& filePath);
    std::unique_ptr<GASoundSource> soundSourceForFile(const std::string& filePath);

    float backgroundMusicVolume();
    void setBackgroundMusicVolume(float volume);
    float effectsVolume();
    void setEffectsVolume(float volume);

    bool mute() const override { return m_mute; }
    void setMute(bool muteValue) override;
    bool enabled() const override { return m_enabled; }
    void setEnabled(bool enabledValue) override;

private:
    SimpleAudioEngine();

    bool m_mute = false;
    bool m_enabled = true;
};

}  // namespace gx

#endif
