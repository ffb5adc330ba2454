#ifndef COMMOM_IOS_PLATFORM_NATIVE_VIDEOPLAYERHELPER_H
#define COMMOM_IOS_PLATFORM_NATIVE_VIDEOPLAYERHELPER_H

#include "Commom_ios/platform/native/PlatformView.h"

#include <cstdint>
#include <memory>
#include <string>

class FilmPlayback;

// 0 at start; 2 while a video is being started, 1 while it plays, 0 once it
// has finished.
extern int32_t g_iPlayVideoState;

// Plays a film of the application bundle over the GL view, with its sound,
// decoded by the film module. A film that is missing, cannot be read or
// breaks a limit finishes at the next refresh with one log line naming it,
// so playback always ends in state 0. Touches on the film are swallowed.
class VideoPlayerHelper {
public:
    static VideoPlayerHelper* sharedVideoPlayerHelper();

    // The first argument is not used.
    void playVideo(void* sender, bool fullscreen, const std::string& file, const std::string& extension);
    void movieFinishedCallback();

    bool isPlaying() const { return m_player != nullptr; }
    PlatformView* getPlayerView() { return m_player.get(); }
    // Seconds on the playing film's clock.
    double filmTime() const;

private:
    VideoPlayerHelper() = default;
    // Advances the film at each refresh until it ends.
    void tick(unsigned int playback);

    std::unique_ptr<PlatformView> m_player;
    std::unique_ptr<FilmPlayback> m_film;
    unsigned int m_playback = 0;
};

#endif
