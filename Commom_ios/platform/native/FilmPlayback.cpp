#include "Commom_ios/platform/native/FilmPlayback.h"

#include "Commom_ios/platform/native/FilmSound.h"
#include "Commom_ios/platform/native/FilmView.h"
#include "gx/platform/GXCommon.h"
#include "gx/platform/GXTime.h"
#include "gx/platform/linux/GXRunLoop.h"

#include <chrono>

using namespace gx;

namespace {

// Sound queued this far ahead of the picture.
constexpr double kSoundLead = 0.5;
// The longest a virtual clock waits for a picture.
constexpr std::chrono::seconds kLongestWait(5);
// A film whose decoding never ends stops this long after its duration.
constexpr double kOverrun = 2;

}  // namespace

FilmPlayback::FilmPlayback(std::unique_ptr<GXFilm> film, FilmView* view, const std::string& name)
    : m_film(std::move(film)), m_view(view), m_name(name)
{
    const GXFilmInfo& info = m_film->info();
    if (info.sampleRate > 0)
        m_sound.reset(new FilmSound(info.sampleRate, info.channels));
    else
        m_soundEnded = true;
}

FilmPlayback::~FilmPlayback() = default;

double FilmPlayback::elapsed() const
{
    return m_start < 0 ? 0 : static_cast<double>(GXTime::nowMicroseconds() - m_start) / 1e6;
}

bool FilmPlayback::advance()
{
    if (m_start < 0)
        m_start = GXTime::nowMicroseconds();
    const double now = elapsed();
    const bool patient = GXRunLoop::mainRunLoop()->isVirtual() && !m_stalled;
    const auto began = std::chrono::steady_clock::now();
    while (!m_picturesEnded) {
        if (!m_holdingPicture) {
            const int answer = m_film->nextPicture(patient ? 0.01 : 0, &m_picture);
            if (answer == kGXFilmEnded) {
                m_picturesEnded = true;
                break;
            }
            if (answer == kGXFilmNotYet) {
                // The sound drains meanwhile: the demuxer may wait on it.
                queueSound(now);
                if (!patient)
                    break;
                if (std::chrono::steady_clock::now() - began > kLongestWait) {
                    m_stalled = true;
                    break;
                }
                continue;
            }
            m_holdingPicture = true;
        }
        if (m_picture.time > now)
            break;
        m_view->showPicture(m_picture.pixels, m_picture.stride, m_film->info().width, m_film->info().height);
        m_holdingPicture = false;
    }
    queueSound(now);
    const std::string error = m_film->error();
    if (!error.empty()) {
        GXLog("the film %s stopped: %s", m_name.c_str(), error.c_str());
        return false;
    }
    const double duration = m_film->info().duration;
    if (now >= duration + kOverrun)
        return false;
    return !(m_picturesEnded && m_soundEnded && now >= duration);
}

void FilmPlayback::queueSound(double now)
{
    while (!m_soundEnded) {
        if (!m_holdingChunk) {
            const int answer = m_film->nextSound(0, &m_chunk);
            if (answer == kGXFilmEnded)
                m_soundEnded = true;
            if (answer != kGXFilmReady)
                return;
            m_holdingChunk = true;
        }
        if (m_chunk.time > now + kSoundLead)
            return;
        // Sound that the device cannot take in time (a virtual clock outruns
        // it) is dropped: the film keeps its clock.
        if (m_sound->hasRoom())
            m_sound->queue(m_chunk.samples, m_chunk.frames);
        m_holdingChunk = false;
    }
}
