/*
 * Creates and destroys the one shared manager under a mutex, and runs music, effects and session
 * state through it. The mode picks the session category and whether background music may play;
 * play and resume check that permission and the mute flag. Resigning and interruption are tracked
 * by separate flags: the first stops channels according to the resign behaviour, the second gives
 * up the session and the OpenAL context until they are regained. The instance methods take no lock
 * themselves.
 */
#include "gxaudio/GAAudioManager.h"

#include "gx/support/GXNotificationCenter.h"
#include "gxaudio/GALongAudioSource.h"
#include "gxaudio/GAMainThread.h"

#include <chrono>
#include <mutex>
#include <thread>

namespace gx {

namespace {

// Recursive because initAsynchronously calls configure while already holding it.
std::recursive_mutex s_managerMutex;
GAAudioManager* s_sharedManager = nullptr;
int s_state = kAMStateUninitialised;
bool s_configured = false;
int s_configuredMode = kAMM_FxPlusMusicIfNoOtherAudio;

constexpr int kActivationRetries = 10;
constexpr auto kActivationRetryDelay = std::chrono::milliseconds(500);

}  // namespace

void GAAudioManager::configure(int mode)
{
    std::lock_guard<std::recursive_mutex> lock(s_managerMutex);
    s_configuredMode = mode;
    s_configured = true;
}

GAAudioManager* GAAudioManager::sharedManager()
{
    // Held through construction, so a second caller waits and then gets the same manager. Without
    // an earlier configure the mode falls back to music only if no other audio plays.
    std::lock_guard<std::recursive_mutex> lock(s_managerMutex);
    if (!s_sharedManager) {
        s_sharedManager = new GAAudioManager(s_configured ? s_configuredMode : kAMM_FxPlusMusicIfNoOtherAudio);
        s_state = kAMStateInitialised;
        // The manager may be made on the initialiser's thread; observers run on the main one.
        GAPostToMainThread(
            [] { GXNotificationCenter::sharedNotificationCenter()->postNotification(kGAN_AudioManagerInitialised); });
    }
    return s_sharedManager;
}

void GAAudioManager::initAsynchronously(int mode)
{
    std::lock_guard<std::recursive_mutex> lock(s_managerMutex);
    if (s_state != kAMStateUninitialised)
        return;
    // Set before the thread starts, so a second call returns early. The new thread blocks in
    // sharedManager until this function releases the lock, by which time the mode is stored.
    s_state = kAMStateInitialising;
    configure(mode);
    std::thread([]() { sharedManager(); }).detach();
}

int GAAudioManager::sharedManagerState()
{
    std::lock_guard<std::recursive_mutex> lock(s_managerMutex);
    return s_state;
}

void GAAudioManager::end()
{
    std::lock_guard<std::recursive_mutex> lock(s_managerMutex);
    delete s_sharedManager;
    s_sharedManager = nullptr;
    s_state = kAMStateUninitialised;
}

GAAudioManager::GAAudioManager(int mode)
{
    GAAudioSession::sharedSession()->addDelegate(this);
    // The category is chosen before the engine and the channels are created.
    setMode(mode);
    m_soundEngine = std::make_unique<GASoundEngine>();
    m_soundEngine->setBadContextListener(this);
    for (int channel = 0; channel < 2; ++channel) {
        auto source = std::make_unique<GALongAudioSource>();
        source->setBackgroundMusic(channel == 0);
        m_audioSourceChannels.push_back(std::move(source));
    }
    // A plain pointer into the channel list, which owns the source. Only channel 0 reports its end
    // to the manager.
    m_backgroundMusic = m_audioSourceChannels[0].get();
    m_backgroundMusic->setDelegate(this);
}

GAAudioManager::~GAAudioManager()
{
    // Must run while the channels still exist, since it calls through m_backgroundMusic.
    stopBackgroundMusic();
    GAAudioSession::sharedSession()->removeDelegate(this);
    // The channels' OpenAL sources go before the engine's context.
    m_backgroundMusic = nullptr;
    m_audioSourceChannels.clear();
    m_soundEngine.reset();
    audioSessionSetActive(false);
}

void GAAudioManager::setMode(int mode)
{
    m_mode = mode;
    switch (mode) {
    case kAMM_FxOnly:
        m_audioSessionCategory = GAAudioSessionCategory::kAmbient;
        m_willPlayBackgroundMusic = false;
        break;
    case kAMM_FxPlusMusic:
        m_audioSessionCategory = GAAudioSessionCategory::kSoloAmbient;
        m_willPlayBackgroundMusic = true;
        break;
    case kAMM_MediaPlayback:
        m_audioSessionCategory = GAAudioSessionCategory::kPlayback;
        m_willPlayBackgroundMusic = true;
        break;
    case kAMM_PlayAndRecord:
        m_audioSessionCategory = GAAudioSessionCategory::kPlayAndRecord;
        m_willPlayBackgroundMusic = true;
        break;
    default:
        // Reached by kAMM_FxPlusMusicIfNoOtherAudio and by unknown values. Other audio is sampled
        // on every call, so the same mode can give a different result later.
        if (isOtherAudioPlaying()) {
            m_audioSessionCategory = GAAudioSessionCategory::kAmbient;
            m_willPlayBackgroundMusic = false;
        } else {
            m_audioSessionCategory = GAAudioSessionCategory::kSoloAmbient;
            m_willPlayBackgroundMusic = true;
        }
        break;
    }
    audioSessionSetCategory(m_audioSessionCategory);
}

bool GAAudioManager::audioSessionSetCategory(GAAudioSessionCategory category)
{
    return GAAudioSession::sharedSession()->setCategory(category);
}

bool GAAudioManager::audioSessionSetActive(bool active)
{
    bool done = GAAudioSession::sharedSession()->setActive(active);
    // A failed request leaves the flag at its previous value.
    if (done)
        m_audioSessionActive = active;
    return done;
}

bool GAAudioManager::isOtherAudioPlaying() const { return GAAudioSession::sharedSession()->otherAudioIsPlaying(); }

bool GAAudioManager::isDeviceMuted() const { return GAAudioSession::sharedSession()->audioRoute().empty(); }

GALongAudioSource* GAAudioManager::audioSourceForChannel(int channel)
{
    // With the two channels made in the constructor, 0 and 1 are valid; -1 or 2 gives null.
    if (channel < 0 || channel >= static_cast<int>(m_audioSourceChannels.size()))
        return nullptr;
    return m_audioSourceChannels[channel].get();
}

GALongAudioSource* GAAudioManager::audioSourceLoad(const std::string& filePath, int channel)
{
    GALongAudioSource* source = audioSourceForChannel(channel);
    if (source)
        source->load(filePath);
    return source;
}

void GAAudioManager::preloadBackgroundMusic(const std::string& filePath) { m_backgroundMusic->load(filePath); }

void GAAudioManager::playBackgroundMusic(const std::string& filePath, bool loop)
{
    m_backgroundMusic->load(filePath);
    // -1 repeats without end and 0 plays once. Loading and loop count are applied even when the
    // mode or mute then keeps the music from starting.
    m_backgroundMusic->setNumberOfLoops(loop ? -1 : 0);
    if (m_willPlayBackgroundMusic && !m_mute)
        m_backgroundMusic->play();
}

void GAAudioManager::stopBackgroundMusic()
{
    if (m_backgroundMusic)
        m_backgroundMusic->stop();
}

void GAAudioManager::pauseBackgroundMusic() { m_backgroundMusic->pause(); }

void GAAudioManager::resumeBackgroundMusic()
{
    if (m_willPlayBackgroundMusic && !m_mute && m_backgroundMusic->paused())
        m_backgroundMusic->resume();
}

void GAAudioManager::rewindBackgroundMusic() { m_backgroundMusic->rewind(); }

bool GAAudioManager::isBackgroundMusicPlaying() const { return m_backgroundMusic->isPlaying(); }

void GAAudioManager::setBackgroundMusicCompletionListener(std::function<void()> listener)
{
    m_backgroundMusicCompletionListener = std::move(listener);
}

void GAAudioManager::gaAudioSourceDidFinishPlaying(GALongAudioSource*)
{
    if (m_backgroundMusicCompletionListener)
        m_backgroundMusicCompletionListener();
}

void GAAudioManager::setMute(bool muteValue)
{
    if (muteValue == m_mute)
        return;
    m_mute = muteValue;
    m_soundEngine->setMute(muteValue);
    for (auto& channel : m_audioSourceChannels)
        channel->setMute(muteValue);
}

void GAAudioManager::setEnabled(bool enabledValue)
{
    if (enabledValue == m_enabled)
        return;
    m_enabled = enabledValue;
    m_soundEngine->setEnabled(enabledValue);
    for (auto& channel : m_audioSourceChannels)
        channel->setEnabled(enabledValue);
}

void GAAudioManager::setResignBehavior(int resignBehavior, bool autoHandle)
{
    // The application shell delivers its activity changes to the observer.
    if (autoHandle && !m_isObservingAppEvents)
        m_isObservingAppEvents = true;
    m_resignBehavior = resignBehavior;
}

void GAAudioManager::applicationWillResignActive()
{
    m_resigned = true;
    audioSessionSetCategory(GAAudioSessionCategory::kAmbient);
    if (m_resignBehavior == kAMRBStop) {
        for (auto& channel : m_audioSourceChannels)
            channel->stop();
    } else if (m_resignBehavior == kAMRBStopPlay) {
        for (auto& channel : m_audioSourceChannels) {
            // The playing state has to be noted before stop, as it decides which channels are
            // resumed on reactivation.
            channel->setSystemPaused(channel->isPlaying());
            channel->stop();
        }
    }
}

void GAAudioManager::applicationDidBecomeActive()
{
    if (!m_resigned)
        return;
    m_resigned = false;
    // Replaces the ambient category set on resigning. In the mode that depends on other audio this
    // also decides anew whether music may play, so it must precede the check below.
    setMode(m_mode);
    if (m_resignBehavior == kAMRBStopPlay && m_willPlayBackgroundMusic) {
        for (auto& channel : m_audioSourceChannels) {
            if (channel->systemPaused()) {
                channel->resume();
                channel->setSystemPaused(false);
            }
        }
    }
}

void GAAudioManager::applicationWillTerminate() { stopBackgroundMusic(); }

void GAAudioManager::beginInterruption()
{
    // The session and context are given up before the channels are told; endInterruption likewise
    // restores both before the channels react.
    audioSessionInterrupted();
    for (auto& channel : m_audioSourceChannels)
        channel->audioPlayerBeginInterruption();
}

void GAAudioManager::endInterruption()
{
    audioSessionResumed();
    for (auto& channel : m_audioSourceChannels)
        channel->audioPlayerEndInterruption();
}

void GAAudioManager::audioSessionInterrupted()
{
    // Makes repeated interruptions harmless to the state: only the first deactivates the session
    // and clears the context.
    if (m_interrupted)
        return;
    m_interrupted = true;
    audioSessionSetActive(false);
    if (GASoundEngine::isContextCurrent())
        GASoundEngine::clearCurrentContext();
}

void GAAudioManager::audioSessionResumed()
{
    if (!m_interrupted)
        return;
    m_interrupted = false;
    bool active = audioSessionSetActive(true);
    // After the first attempt come up to ten more, each preceded by a 500 ms sleep, so the calling
    // thread can block for about five seconds. The context is made current afterwards even if
    // activation still fails.
    for (int retry = 0; !active && retry < kActivationRetries; ++retry) {
        std::this_thread::sleep_for(kActivationRetryDelay);
        active = audioSessionSetActive(true);
    }
    if (!GASoundEngine::isContextCurrent())
        m_soundEngine->makeContextCurrent();
}

void GAAudioManager::badAlContextHandler()
{
    // Recovers from an interruption whose end has not been handled yet. Outside an interruption,
    // or with a context still current, nothing happens.
    if (m_interrupted && !GASoundEngine::isContextCurrent())
        audioSessionResumed();
}

}  // namespace gx
