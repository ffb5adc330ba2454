/*
 * Drives one platform player for a streamed file and keeps the channel's own settings beside it.
 * load() creates the player and copies volume, mute and loop count into it, so values set before a
 * load, or while the file did not open, still take effect with the next player. The transport
 * calls update the pause flags and pass the request on when a player exists. A finish reported by
 * the player travels to the main thread before the delegate hears of it.
 */
#include "gxaudio/GALongAudioSource.h"

#include "gxaudio/GAAudioManager.h"
#include "gxaudio/GAMainThread.h"
#include "gxaudio/GAUtilities.h"
#include "gxaudio/GXMusicPlayer.h"

namespace gx {

GALongAudioSource::GALongAudioSource() : m_self(std::make_shared<GALongAudioSource*>(this)) {}

GALongAudioSource::~GALongAudioSource() = default;

void GALongAudioSource::load(const std::string& filePath)
{
    // A repeated load of a file that did not open also lands here, so it does not try to open that
    // file again.
    if (m_state == 1 && filePath == m_audioSourceFilePath) {
        if (m_player) {
            m_player->pause();
            m_player->setCurrentTime(0);
        }
    } else {
        m_player.reset();
        m_audioSourceFilePath = filePath;
        m_player = GXMusicPlayer::create(GAUtilities::fullPathFromRelativePath(filePath));
        if (m_player) {
            m_player->prepareToPlay();
            // The callback holds a weak pointer and locks it when the posted task runs; once the
            // source and its m_self are destroyed, the lock fails and the finish is dropped.
            std::weak_ptr<GALongAudioSource*> self = m_self;
            m_player->setFinishedCallback([self]() {
                GAPostToMainThread([self]() {
                    if (std::shared_ptr<GALongAudioSource*> source = self.lock())
                        (*source)->audioPlayerDidFinishPlaying();
                });
            });
            if (m_delegate)
                m_delegate->gaAudioSourceFileDidChange(this);
        }
    }
    if (m_player) {
        m_player->setVolume(m_mute ? 0.0f : m_volume);
        m_player->setNumberOfLoops(m_numberOfLoops);
    }
    m_state = 1;
}

bool GALongAudioSource::play()
{
    if (!m_enabled)
        return false;
    m_paused = false;
    m_systemPaused = false;
    return m_player && m_player->play();
}

void GALongAudioSource::resume()
{
    m_paused = false;
    if (m_player)
        m_player->play();
}

bool GALongAudioSource::stop()
{
    m_paused = false;
    if (m_player)
        m_player->stop();
    return true;
}

bool GALongAudioSource::pause()
{
    m_paused = true;
    if (m_player)
        m_player->pause();
    return true;
}

bool GALongAudioSource::rewind()
{
    m_paused = false;
    if (m_player)
        m_player->setCurrentTime(0);
    return true;
}

bool GALongAudioSource::isPlaying() const { return m_state != 0 && m_player && m_player->isPlaying(); }

void GALongAudioSource::setVolume(float volume)
{
    m_volume = volume;
    // While muted the volume is just stored; setMute(false) hands it to the player.
    if (m_state != 0 && m_player && !m_mute)
        m_player->setVolume(volume);
}

void GALongAudioSource::setNumberOfLoops(int loops)
{
    if (m_player)
        m_player->setNumberOfLoops(loops);
    m_numberOfLoops = loops;
}

void GALongAudioSource::setMute(bool muteValue)
{
    if (muteValue == m_mute)
        return;
    m_mute = muteValue;
    if (m_player)
        m_player->setVolume(m_mute ? 0.0f : m_volume);
}

void GALongAudioSource::setEnabled(bool enabledValue)
{
    if (enabledValue == m_enabled)
        return;
    m_enabled = enabledValue;
    if (!m_enabled) {
        // rewind() clears the flag that pause() sets, so a channel disabled this way reports
        // paused() as false.
        pause();
        rewind();
    }
}

void GALongAudioSource::audioPlayerDidFinishPlaying()
{
    if (m_delegate)
        m_delegate->gaAudioSourceDidFinishPlaying(this);
}

void GALongAudioSource::audioPlayerBeginInterruption()
{
    // Taken before pausing, because the end of the interruption must restart just a channel that
    // was playing.
    m_interruptedPlayer = isPlaying();
    if (m_interruptedPlayer)
        m_player->pause();
}

void GALongAudioSource::audioPlayerEndInterruption()
{
    if (!m_interruptedPlayer)
        return;
    m_interruptedPlayer = false;
    if (m_backgroundMusic && !GAAudioManager::sharedManager()->willPlayBackgroundMusic())
        return;
    play();
}

}  // namespace gx
