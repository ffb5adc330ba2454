#ifndef GXAUDIO_SIMPLEAUDIOENGINE_H
#define GXAUDIO_SIMPLEAUDIOENGINE_H

namespace gxaudio {

class TypeInfo {
public:
    virtual ~TypeInfo() = default;
    virtual long getClassTypeInfo() = 0;
};

// The engine's audio facade for the game and its scripts. File names go
// through the file utilities' search paths first, so effects are cached by
// full path. Main thread only.
class SimpleAudioEngine : public TypeInfo {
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
    // Clamped to 0..1.
    void setEffectsVolume(float volume);

    unsigned int playEffect(const char* pszFilePath, bool bLoop = false);
    void pauseEffect(unsigned int nSoundId);
    void pauseAllEffects();
    void resumeEffect(unsigned int nSoundId);
    void resumeAllEffects();
    void stopEffect(unsigned int nSoundId);
    void stopAllEffects();
    void preloadEffect(const char* pszFilePath);
    void unloadEffect(const char* pszFilePath);

private:
    SimpleAudioEngine() = default;
    ~SimpleAudioEngine() override = default;
};

}  // namespace gxaudio

#endif
