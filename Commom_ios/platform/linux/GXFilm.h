#ifndef COMMOM_IOS_PLATFORM_LINUX_GXFILM_H
#define COMMOM_IOS_PLATFORM_LINUX_GXFILM_H

#include "Commom_ios/platform/linux/GXFilmModule.h"

#include <memory>
#include <string>

// A film being decoded by the film module, which is loaded on the first
// film. Main thread.
class GXFilm {
public:
    // The film at the path, decoding; null with the reason in `error` when
    // the module is missing or the film cannot be read or breaks a limit.
    static std::unique_ptr<GXFilm> open(const std::string& path, std::string* error);
    ~GXFilm();
    GXFilm(const GXFilm&) = delete;
    GXFilm& operator=(const GXFilm&) = delete;

    const GXFilmInfo& info() const { return m_info; }
    // kGXFilmReady with the next picture (valid until the next call for a
    // picture), kGXFilmNotYet after waiting that long, or kGXFilmEnded.
    int nextPicture(double waitSeconds, GXFilmPicture* picture);
    int nextSound(double waitSeconds, GXFilmSound* sound);
    // Why decoding stopped before the end; empty when it did not.
    std::string error() const;

private:
    GXFilm() = default;

    void* m_handle = nullptr;
    GXFilmInfo m_info{};
};

#endif
