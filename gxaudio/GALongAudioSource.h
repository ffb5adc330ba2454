#ifndef GXAUDIO_GALONGAUDIOSOURCE_H
#define GXAUDIO_GALONGAUDIOSOURCE_H

#include "gxaudio/GAAudioProtocols.h"

#include <memory>
#include <string>

namespace gx {

class GXMusicPlayer;

// One long-audio channel: a file streamed by the platform player. A file that
// does not open leaves no player: the channel counts as loaded and its
// controls do nothing.
class GALongAudioSource : public GAAudioInterruptProtocol, public GAAudioTransportProtocol {
public:
    GALongAudioSource();
    ~GALongAudioSource() override;
    GALongAudioSource(const GALongAudioSource&) = delete;
    GALongAudioSource& operator=(const GALongAudioSource&) = delete;

    // The same file again only pauses and rewinds it.
    void load(const std::string& filePath);

    bool play() override;
    bool pause() override;
    bool rewind() override;
    bool stop() override;
    void resume();
    bool isPlaying() const;

    float volume() const { return m_volume; }
    void setVolume(float volume);
    int numberOfLoops() const { return m_numberOfLoops; }
    void setNumberOfLoops(int loops);

    bool mute() const override { return m_mute; }
    void setMute(bool muteValue) override;
    bool enabled() const override { return m_enabled; }
    void setEnabled(bool enabledValue) override;

    GALongAudioSourceDelegate* delegate() const { return m_delegate; }
    void setDelegate(GALongAudioSourceDelegate* delegate) { m_delegate = delegate; }
    bool backgroundMusic() const { return m_backgroundMusic; }
    void setBackgroundMusic(bool backgroundMusic) { m_backgroundMusic = backgroundMusic; }
    bool paused() const { return m_paused; }
    bool systemPaused() const { return m_systemPaused; }
    void setSystemPaused(bool systemPaused) { m_systemPaused = systemPaused; }
    int state() const { return m_state; }
    const std::string& audioSourceFilePath() const { return m_audioSourceFilePath; }
    // The platform player of the loaded file; null when it did not open.
    const GXMusicPlayer* player() const { return m_player.get(); }

    // Player events, on the main thread.
    void audioPlayerDidFinishPlaying();
    // The platform pauses a playing player for an interruption; at its end
    // the channel plays again.
    void audioPlayerBeginInterruption();
    void audioPlayerEndInterruption();

private:
    std::unique_ptr<GXMusicPlayer> m_player;
    std::string m_audioSourceFilePath;
    int m_numberOfLoops = 0;
    float m_volume = 1.0f;
    GALongAudioSourceDelegate* m_delegate = nullptr;  // not owned
    bool m_mute = false;
    bool m_enabled = true;
    bool m_backgroundMusic = false;
    bool m_paused = false;
    bool m_systemPaused = false;
    int m_state = 0;
    bool m_interruptedPlayer = false;
    // Lets a finish posted from the streaming thread find out this source is gone.
    std::shared_ptr<GALongAudioSource*> m_self;
};

}  // namespace gx

#endif
