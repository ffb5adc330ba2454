#ifndef GX_PLATFORM_LINUX_GXCOMMANDLINE_H
#define GX_PLATFORM_LINUX_GXCOMMANDLINE_H

#include <string>

namespace gx {

// The options of the game executable.
struct GXCommandLine {
    bool headless = false;
    int width = 480;
    int height = 640;
    long frames = 0;  // 0: until the game ends or the window closes
    std::string capture;
    std::string resources;
    std::string writable;
    bool dumpState = false;  // print the start-up state once launched
    std::string touchScript;  // test tooling: steps played into the game (GXTouchScript)

    // False, with the reason in `error`, on an unknown option or a bad value.
    bool parse(int argc, const char* const* argv, std::string* error);
    static const char* usage();
};

}  // namespace gx

#endif
