#ifndef COMMOM_IOS_PLATFORM_NATIVE_VIDEOPLAYERHELPER_H
#define COMMOM_IOS_PLATFORM_NATIVE_VIDEOPLAYERHELPER_H

#include "Commom_ios/platform/native/PlatformView.h"

#include <cstdint>
#include <memory>
#include <string>

// 0 at start; 2 while a video is being started, 1 while it plays, 0 once it
// has finished.
extern int32_t g_iPlayVideoState;

// Plays a movie of the application bundle over the GL view. There is no
// movie decoder on the desktop: a black cover stands for the movie for the
// duration its header gives, or finishes at once when the file is missing
// or unreadable, so playback always ends in state 0.
class VideoPlayerHelper {
public:
    static VideoPlayerHelper* sharedVideoPlayerHelper();

    // The first argument is not used.
    void playVideo(void* sender, bool fullscreen, const std::string& file, const std::string& extension);
    void movieFinishedCallback();

    bool isPlaying() const { return m_player != nullptr; }
    PlatformView* getPlayerView() { return m_player.get(); }

private:
    VideoPlayerHelper() = default;

    std::unique_ptr<PlatformView> m_player;
    unsigned int m_playback = 0;
};

#endif
