/*
 * Plays films through a table of five functions looked up by name in a shared library beside the
 * executable. GXFilm::open fills that table on first use, asks the module for a decoder handle and
 * gives the caller an object that owns it. The picture, sound and error calls pass this handle on,
 * and the destructor closes it. A GXFilm reaches a caller only with a complete table and a
 * non-null handle, so the later calls test neither.
 */
#include "Commom_ios/platform/linux/GXFilm.h"

#include "gx/platform/linux/GXBundle.h"
#include "gx/platform/linux/GXDynamicModule.h"

using gx::GXDynamicModule;

namespace {

struct Calls {
    GXFilmOpen open = nullptr;
    GXFilmNextPicture nextPicture = nullptr;
    GXFilmNextSound nextSound = nullptr;
    GXFilmError error = nullptr;
    GXFilmClose close = nullptr;
    bool complete() const { return open && nextPicture && nextSound && error && close; }
};

template <typename Call>
Call find(const std::string& module, const char* name)
{
    return reinterpret_cast<Call>(GXDynamicModule::symbol(module, name));
}

// Resolved once: the module is loaded with the first film.
const Calls& calls()
{
    // A static initialised once, so a failed lookup is kept too: a module missing at the first
    // film stays missing for the run.
    static const Calls resolved = [] {
        const std::string module = gx::GXBundle::executableFolder() + "libvelmora_media.so";
        Calls found;
        found.open = find<GXFilmOpen>(module, "velmora_film_open");
        // Without the first symbol the others are not looked up; the null pointers left behind
        // make complete() false.
        if (!found.open)
            return found;
        found.nextPicture = find<GXFilmNextPicture>(module, "velmora_film_next_picture");
        found.nextSound = find<GXFilmNextSound>(module, "velmora_film_next_sound");
        found.error = find<GXFilmError>(module, "velmora_film_error");
        found.close = find<GXFilmClose>(module, "velmora_film_close");
        return found;
    }();
    return resolved;
}

}  // namespace

std::unique_ptr<GXFilm> GXFilm::open(const std::string& path, std::string* error)
{
    const Calls& module = calls();
    if (!module.complete()) {
        *error = "the film module is not there";
        return nullptr;
    }
    char reason[256] = {};
    // Made before the module is asked, so that the film's details are written straight into
    // m_info. If opening fails, the object is destroyed with a null handle and nothing is closed.
    std::unique_ptr<GXFilm> film(new GXFilm());
    film->m_handle = module.open(path.c_str(), &film->m_info, reason, sizeof(reason));
    if (!film->m_handle) {
        *error = reason[0] ? reason : "it cannot be read";
        return nullptr;
    }
    return film;
}

GXFilm::~GXFilm()
{
    if (m_handle)
        calls().close(m_handle);
}

int GXFilm::nextPicture(double waitSeconds, GXFilmPicture* picture)
{
    return calls().nextPicture(m_handle, waitSeconds, picture);
}

int GXFilm::nextSound(double waitSeconds, GXFilmSound* sound)
{
    return calls().nextSound(m_handle, waitSeconds, sound);
}

std::string GXFilm::error() const
{
    const char* text = calls().error(m_handle);
    return text ? text : "";
}
