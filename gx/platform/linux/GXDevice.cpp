#include "gx/platform/GXDevice.h"

#include <SDL.h>

namespace gx {

namespace {

// A desktop screen of unknown density counts as the platform's plain screen.
constexpr int kDefaultDPI = 160;

int screenDPI()
{
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    if (!window) {
        return kDefaultDPI;
    }
    const int display = SDL_GetWindowDisplayIndex(window);
    float diagonal = 0;
    if (display < 0 || SDL_GetDisplayDPI(display, &diagonal, nullptr, nullptr) != 0 || diagonal <= 0) {
        return kDefaultDPI;
    }
    return int(diagonal);
}

}  // namespace

int GXDevice::getDPI()
{
    static int dpi = -1;
    if (dpi == -1) {
        dpi = screenDPI();
    }
    return dpi;
}

}  // namespace gx
