/*
 * Turns the argument list into the fields of GXCommandLine, from left to right, and stops at the
 * first bad option. Switches set a flag; the other options take the next argument as their value,
 * with sizes and counts going through two number parsers. A repeated option keeps its last value,
 * and what was read before an error stays set.
 */
#include "gx/platform/linux/GXCommandLine.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace gx {

namespace {

constexpr long kMaxSide = 16384;

// Writes the outputs only on success: "640x480" gives 640 and 480, while "640x", "0x480" and
// "640x480px" are refused and leave both as they were.
bool parseSize(const char* text, int* width, int* height)
{
    char* end = nullptr;
    // strtol() reports overflow through errno and does not clear it on success, so an old error
    // would otherwise refuse a good number. One reset serves both numbers.
    errno = 0;
    const long w = std::strtol(text, &end, 10);
    if (end == text || (*end != 'x' && *end != 'X') || errno)
        return false;
    const char* rest = end + 1;
    const long h = std::strtol(rest, &end, 10);
    // strtol() itself accepts a plus sign, so that is refused by hand; a negative number fails the
    // lower bound. The upper bound also makes the casts to int below lossless.
    if (end == rest || *end || errno || w < 1 || h < 1 || w > kMaxSide || h > kMaxSide || *text == '+' ||
        *rest == '+' || *rest == ' ')
        return false;
    *width = static_cast<int>(w);
    *height = static_cast<int>(h);
    return true;
}

// The whole text must be a number of at least 1: "10" passes, while "0", "-3" and "10f" fail and
// leave the count untouched.
bool parseCount(const char* text, long* count)
{
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end || errno || value < 1 || *text == '+' || *text == ' ')
        return false;
    *count = value;
    return true;
}

}  // namespace

const char* GXCommandLine::usage()
{
    return "usage: velmora [--headless] [--size WxH] [--frames N] [--capture FILE.png] [--resources DIR] "
           "[--writable DIR] [--dump-state] [--touch-script FILE] [--help]";
}

const char* GXCommandLine::help()
{
    return "usage: velmora [--headless] [--size WxH] [--frames N] [--capture FILE.png] [--resources DIR] "
           "[--writable DIR] [--dump-state] [--touch-script FILE] [--help]\n"
           "  --headless           draw off-screen (EGL surfaceless) instead of in a window, 60 frames a second\n"
           "  --size WxH           the window's or off-screen frame's size in pixels (default 480x640)\n"
           "  --frames N           end after N frames; headless, they run in virtual time, as fast as they can\n"
           "  --capture FILE.png   write the last frame to FILE.png when the run ends\n"
           "  --resources DIR      read the resource bundle from DIR (default: the build's bundle/)\n"
           "  --writable DIR       keep settings, saves and updates in DIR (default ~/.local/share/velmora)\n"
           "  --dump-state         print the sizes, search paths and tables after the frames (default 1), then end\n"
           "  --touch-script FILE  play the taps, waits and captures of FILE (headless, in virtual time); end after it\n"
           "  --help               print this help and end";
}

bool GXCommandLine::parse(int argc, const char* const* argv, std::string* error)
{
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--headless") {
            headless = true;
            continue;
        }
        if (option == "--dump-state") {
            dumpState = true;
            continue;
        }
        if (option == "--help") {
            showHelp = true;
            continue;
        }
        const bool takesValue = option == "--size" || option == "--frames" || option == "--capture" ||
                                option == "--resources" || option == "--writable" || option == "--touch-script";
        // Tested before the value is looked for, so an unknown option at the end is reported as
        // unknown and not as lacking a value.
        if (!takesValue) {
            *error = "unknown option " + option;
            return false;
        }
        // An empty argument counts as missing. One that starts with dashes is still a value: after
        // --capture, "--headless" is taken as the file name.
        if (i + 1 >= argc || !*argv[i + 1]) {
            *error = option + " needs a value";
            return false;
        }
        // Steps onto the value, so that the loop's own increment moves on to the next option.
        const char* value = argv[++i];
        if (option == "--size") {
            if (!parseSize(value, &width, &height)) {
                *error = std::string("--size wants WxH in pixels, not ") + value;
                return false;
            }
        } else if (option == "--frames") {
            if (!parseCount(value, &frames)) {
                *error = std::string("--frames wants a positive count, not ") + value;
                return false;
            }
        } else if (option == "--capture") {
            capture = value;
        } else if (option == "--resources") {
            resources = value;
        } else if (option == "--touch-script") {
            touchScript = value;
        } else {
            // Only --writable can get here: takesValue let six options through and the branches
            // above handled the other five.
            writable = value;
        }
    }
    // Decided after the loop so that --dump-state and --frames may come in either order; an
    // explicit count is kept.
    if (dumpState && frames == 0)
        frames = 1;
    return true;
}

}  // namespace gx
