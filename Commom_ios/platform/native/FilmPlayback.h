#ifndef COMMOM_IOS_PLATFORM_NATIVE_FILMPLAYBACK_H
#define COMMOM_IOS_PLATFORM_NATIVE_FILMPLAYBACK_H

#include "Commom_ios/platform/linux/GXFilm.h"

#include <cstdint>
#include <memory>
#include <string>

class FilmSound;
class FilmView;

// A film played in its view on the film's own clock, which starts at the
// first advance and runs with the engine's time: pictures show when their
// time comes (late ones are passed over), the sound is queued a little ahead.
// In virtual time the clock waits for the decoder, so each picture shows at
// its time however fast the frames run.
class FilmPlayback {
public:
    FilmPlayback(std::unique_ptr<GXFilm> film, FilmView* view, const std::string& name);
    ~FilmPlayback();
    FilmPlayback(const FilmPlayback&) = delete;
    FilmPlayback& operator=(const FilmPlayback&) = delete;

    // Brings the view and the sound to the film's time; false once the film
    // has played out, or stopped with one log line.
    bool advance();
    double elapsed() const;

private:
    void queueSound(double now);

    std::unique_ptr<GXFilm> m_film;
    FilmView* m_view;
    std::unique_ptr<FilmSound> m_sound;
    std::string m_name;
    int64_t m_start = -1;
    GXFilmPicture m_picture{};
    bool m_holdingPicture = false;
    bool m_picturesEnded = false;
    GXFilmSound m_chunk{};
    bool m_holdingChunk = false;
    bool m_soundEnded = false;
    // The decoder kept a virtual clock waiting too long once: it is not waited for again.
    bool m_stalled = false;
};

#endif
