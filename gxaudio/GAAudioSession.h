#ifndef GXAUDIO_GAAUDIOSESSION_H
#define GXAUDIO_GAAUDIOSESSION_H

#include <string>
#include <vector>

namespace gx {

enum class GAAudioSessionCategory { kAmbient, kSoloAmbient, kPlayback, kPlayAndRecord };

// Told when another application takes the audio device away and gives it back.
class GAAudioSessionDelegate {
public:
    virtual void beginInterruption() = 0;
    virtual void endInterruption() = 0;

protected:
    ~GAAudioSessionDelegate() = default;
};

// The application's audio session. Off the device it is always active, never
// shares the device with other audio and is interrupted only by the test hooks.
class GAAudioSession {
public:
    static GAAudioSession* sharedSession();

    bool setCategory(GAAudioSessionCategory category);
    GAAudioSessionCategory category() const { return m_category; }
    bool setActive(bool active);
    bool otherAudioIsPlaying() const { return m_otherAudioPlaying; }
    // The current output route; never empty here.
    std::string audioRoute() const { return "Speaker"; }

    void addDelegate(GAAudioSessionDelegate* delegate);
    void removeDelegate(GAAudioSessionDelegate* delegate);

    // Test hooks.
    void setOtherAudioPlayingForTesting(bool playing) { m_otherAudioPlaying = playing; }
    // The next count activations fail.
    void failActivationsForTesting(int count) { m_failingActivations = count; }
    void beginInterruptionForTesting();
    void endInterruptionForTesting();

private:
    GAAudioSession() = default;

    GAAudioSessionCategory m_category = GAAudioSessionCategory::kSoloAmbient;
    bool m_otherAudioPlaying = false;
    int m_failingActivations = 0;
    std::vector<GAAudioSessionDelegate*> m_delegates;
};

}  // namespace gx

#endif
