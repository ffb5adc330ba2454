#ifndef GXAUDIO_GAAUDIOMANAGER_H
#define GXAUDIO_GAAUDIOMANAGER_H

#include "gxaudio/GAAudioProtocols.h"
#include "gxaudio/GAAudioSession.h"
#include "gxaudio/GASoundEngine.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gx {

class GALongAudioSource;

// Session modes: 0 ambient, 1 solo ambient, 2 ambient while other audio plays
// (then no music) else solo ambient, 3 playback, 4 play and record.
enum GAAudioManagerMode {
    kAMM_FxOnly = 0,
    kAMM_FxPlusMusic = 1,
    kAMM_FxPlusMusicIfNoOtherAudio = 2,
    kAMM_MediaPlayback = 3,
    kAMM_PlayAndRecord = 4,
};

enum GAAudioManagerState { kAMStateUninitialised = 0, kAMStateInitialising = 1, kAMStateInitialised = 2 };

// Posted on the main thread once the shared manager exists.
constexpr const char* kGAN_AudioManagerInitialised = "kGAN_AudioManagerInitialised";

// On deactivation: 0 nothing, 1 stop channels and resume those that played, 2 stop channels.
enum GAAudioManagerResignBehavior { kAMRBDoNothing = 0, kAMRBStopPlay = 1, kAMRBStop = 2 };

enum { kASC_Left = 0, kASC_Right = 1 };

// The process-wide audio manager: the session category by mode, the
// sound-effect engine and two long-audio channels (0 is the background music).
class GAAudioManager : public GALongAudioSourceDelegate,
                       public GAAudioInterruptProtocol,
                       public GAAudioSessionDelegate,
                       public GABadContextListener {
public:
    static void configure(int mode);
    static GAAudioManager* sharedManager();
    // Creates the manager on a thread of its own (only when none exists yet).
    static void initAsynchronously(int mode);
    static int sharedManagerState();
    static void end();

    explicit GAAudioManager(int mode);
    ~GAAudioManager() override;
    GAAudioManager(const GAAudioManager&) = delete;
    GAAudioManager& operator=(const GAAudioManager&) = delete;

    void setMode(int mode);
    bool audioSessionSetCategory(GAAudioSessionCategory category);
    bool audioSessionSetActive(bool active);
    bool isOtherAudioPlaying() const;
    bool isDeviceMuted() const;

    GALongAudioSource* audioSourceForChannel(int channel);
    GALongAudioSource* audioSourceLoad(const std::string& filePath, int channel);

    void preloadBackgroundMusic(const std::string& filePath);
    void playBackgroundMusic(const std::string& filePath, bool loop);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    bool isBackgroundMusicPlaying() const;
    // Called on the main thread when the background music has played out.
    void setBackgroundMusicCompletionListener(std::function<void()> listener);

    bool mute() const override { return m_mute; }
    void setMute(bool muteValue) override;
    bool enabled() const override { return m_enabled; }
    void setEnabled(bool enabledValue) override;

    void setResignBehavior(int resignBehavior, bool autoHandle);
    void applicationWillResignActive();
    void applicationDidBecomeActive();
    void applicationWillTerminate();

    void beginInterruption() override;
    void endInterruption() override;
    void audioSessionInterrupted();
    void audioSessionResumed();
    void badAlContextHandler() override;

    void gaAudioSourceDidFinishPlaying(GALongAudioSource* source) override;

    GASoundEngine* soundEngine() const { return m_soundEngine.get(); }
    GALongAudioSource* backgroundMusic() const { return m_backgroundMusic; }
    bool willPlayBackgroundMusic() const { return m_willPlayBackgroundMusic; }
    GAAudioSessionCategory audioSessionCategory() const { return m_audioSessionCategory; }
    bool isInterrupted() const { return m_interrupted; }

private:
    std::unique_ptr<GASoundEngine> m_soundEngine;
    GALongAudioSource* m_backgroundMusic = nullptr;
    std::vector<std::unique_ptr<GALongAudioSource>> m_audioSourceChannels;
    GAAudioSessionCategory m_audioSessionCategory = GAAudioSessionCategory::kSoloAmbient;
    int m_mode = kAMM_FxPlusMusicIfNoOtherAudio;
    std::function<void()> m_backgroundMusicCompletionListener;
    bool m_willPlayBackgroundMusic = false;
    bool m_mute = false;
    bool m_resigned = false;
    bool m_interrupted = false;
    bool m_audioSessionActive = false;
    bool m_enabled = true;
    bool m_isObservingAppEvents = false;
    int m_resignBehavior = kAMRBDoNothing;
};

}  // namespace gx

#endif
