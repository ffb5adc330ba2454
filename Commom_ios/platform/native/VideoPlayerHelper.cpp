#include "Commom_ios/platform/native/VideoPlayerHelper.h"

#include "Commom_ios/platform/native/MovieDuration.h"
#include "Commom_ios/platform/native/PlatformWindow.h"
#include "gx/platform/GXCommon.h"
#include "gx/platform/linux/GXBundle.h"
#include "gx/platform/linux/GXRunLoop.h"

using namespace gx;

int32_t g_iPlayVideoState = 0;

VideoPlayerHelper* VideoPlayerHelper::sharedVideoPlayerHelper()
{
    static VideoPlayerHelper* helper = new VideoPlayerHelper();
    return helper;
}

void VideoPlayerHelper::playVideo(void*, bool fullscreen, const std::string& file, const std::string& extension)
{
    GXLog("PlayVideo start");
    g_iPlayVideoState = 2;
    const std::string path = GXBundle::pathForResource(file + "." + extension, "");
    // One movie at a time: a new one replaces the one playing.
    if (m_player)
        m_player->removeFromSuperview();
    m_player.reset(new PlatformView());
    m_player->background[3] = 1;
    PlatformWindow* window = PlatformWindow::mainWindow();
    if (fullscreen) {
        m_player->frame = GXRect(0, 0, window->frame.size.width, window->frame.size.height);
        window->addSubview(m_player.get());
        GXLog("pView inserted");
    } else {
        m_player->frame = GXRect(0, 0, 480, 640);
        window->addSubview(m_player.get());
    }
    double seconds = 0;
    if (path.empty() || !readMovieDuration(path, &seconds))
        seconds = 0;
    const unsigned int playback = ++m_playback;
    GXRunLoop::mainRunLoop()->postDelayed(
        [this, playback] {
            if (playback == m_playback && m_player)
                movieFinishedCallback();
        },
        seconds);
    g_iPlayVideoState = 1;
    GXLog("PlayVideo done");
}

void VideoPlayerHelper::movieFinishedCallback()
{
    GXLog("movieFinishedCallback");
    ++m_playback;
    if (m_player)
        m_player->removeFromSuperview();
    g_iPlayVideoState = 0;
    m_player.reset();
    GXLog("movieFinishedCallback done");
}
