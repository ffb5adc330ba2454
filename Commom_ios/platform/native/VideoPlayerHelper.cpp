/*
 * Plays one bundle film at a time in a view on the main window. playVideo builds the view and the
 * film, then posts a tick to the main run loop; each tick advances the film and posts the next
 * until the film ends, and movieFinishedCallback takes everything down. A playback number ties
 * ticks to the film they were posted for.
 */
#include "Commom_ios/platform/native/VideoPlayerHelper.h"

#include "Commom_ios/platform/native/FilmPlayback.h"
#include "Commom_ios/platform/native/FilmView.h"
#include "Commom_ios/platform/native/PlatformWindow.h"
#include "gx/platform/GXCommon.h"
#include "gx/platform/linux/GXBundle.h"
#include "gx/platform/linux/GXRunLoop.h"

using namespace gx;

int32_t g_iPlayVideoState = 0;

VideoPlayerHelper* VideoPlayerHelper::sharedVideoPlayerHelper()
{
    // Never deleted, so the this captured by posted ticks stays valid.
    static VideoPlayerHelper* helper = new VideoPlayerHelper();
    return helper;
}

void VideoPlayerHelper::playVideo(void*, bool fullscreen, const std::string& file, const std::string& extension)
{
    GXLog("PlayVideo start");
    g_iPlayVideoState = 2;
    const std::string name = file + "." + extension;
    const std::string path = GXBundle::pathForResource(name, "");
    // One film at a time: a new one replaces the one playing.
    m_film.reset();
    if (m_player)
        m_player->removeFromSuperview();
    FilmView* view = new FilmView(fullscreen ? FilmView::Scaling::AspectFill : FilmView::Scaling::AspectFit);
    m_player.reset(view);
    PlatformWindow* window = PlatformWindow::mainWindow();
    if (fullscreen) {
        m_player->frame = GXRect(0, 0, window->frame.size.width, window->frame.size.height);
        window->addSubview(m_player.get());
        GXLog("pView inserted");
    } else {
        m_player->frame = GXRect(0, 0, 480, 640);
        window->addSubview(m_player.get());
    }
    std::string why;
    std::unique_ptr<GXFilm> film;
    if (path.empty())
        why = "it is not in the bundle";
    else
        film = GXFilm::open(path, &why);
    if (film)
        m_film.reset(new FilmPlayback(std::move(film), view, name));
    else
        GXLog("the film %s cannot be played: %s", name.c_str(), why.c_str());
    // Makes ticks of an earlier film stale: if film 1 is replaced, its pending tick carries 1
    // while m_playback is 2, and it returns without touching the new film.
    const unsigned int playback = ++m_playback;
    GXRunLoop::mainRunLoop()->post([this, playback] { tick(playback); });
    g_iPlayVideoState = 1;
    GXLog("PlayVideo done");
}

void VideoPlayerHelper::tick(unsigned int playback)
{
    if (playback != m_playback || !m_player)
        return;
    // A film that could not be opened leaves m_film null, so its first tick falls through to the
    // finish below like a film that has ended.
    if (m_film && m_film->advance()) {
        GXRunLoop::mainRunLoop()->post([this, playback] { tick(playback); });
        return;
    }
    movieFinishedCallback();
}

double VideoPlayerHelper::filmTime() const
{
    return m_film ? m_film->elapsed() : 0;
}

void VideoPlayerHelper::movieFinishedCallback()
{
    GXLog("movieFinishedCallback");
    // Any tick still queued now fails its number check, which matters when this is called before
    // the film ends.
    ++m_playback;
    if (m_player)
        m_player->removeFromSuperview();
    g_iPlayVideoState = 0;
    m_film.reset();
    m_player.reset();
    GXLog("movieFinishedCallback done");
}
