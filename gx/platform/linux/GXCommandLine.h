#ifndef GX_PLATFORM_LINUX_GXCOMMANDLINE_H
#define GX_PLATFORM_LINUX_GXCOMMANDLINE_H

#include <string>

namespace gx {

// The options of the game executable.
struct GXCommandLine {
    bool headless = false;
    int width = 480;
    int height = 640;
    long frames = 0;  // 0: until the game ends or the window closes (1 with --dump-state)
    std::string capture;
    std::string resources;
    std::string writable;
    bool dumpState = false;  // print the state after the frames, then end
    std::string touchScript;  // test tooling: steps played into the game (GXTouchScript)
    bool showHelp = false;    // print help() and end

    // False, with the reason in `error`, on an unknown option or a bad value.
    bool parse(int argc, const char* const* argv, std::string* error);
    // Headless runs that count frames or play a touch script run in virtual
    // time, as fast as they can; every other run keeps the display's pace.
    bool usesVirtualTime() const { return headless && (frames > 0 || !touchScript.empty()); }
    // The one-line synopsis.
    static const char* usage();
    // The synopsis, then one line per option saying what it does.
    static const char* help();
};

}  // namespace gx

#endif
