#ifndef GX_PLATFORM_LINUX_GXLINUXSHELL_H
#define GX_PLATFORM_LINUX_GXLINUXSHELL_H

#include "gx/platform/linux/GXCommandLine.h"

#include <functional>

namespace gx {

class GXApplication;

// Runs the application the way the platform would: points the file
// utilities at the resource and writable folders, makes the native view (a
// window, or headless), runs the application, then drives the main run
// loop (virtual time when GXCommandLine::usesVirtualTime(), else the wall
// clock) until the window is closed, the director ends or the frame count
// is reached. Window events
// reach the director and the application through GXLifeCycle. Writes the
// capture of the last frame when asked and flushes the settings. `launched`
// runs once the application has finished launching; when it answers false
// the run ends with status 1. A touch script is read before anything else
// (a bad one ends the run with status 2) and played after each frame; the
// run ends after its last step (or, with a frame count, at that count),
// with status 1 when one of its captures failed. `idle`
// answers whether the game waits for no transfer (the script's "idle").
// Returns the process's exit code.
class GXLinuxShell {
public:
    using LaunchedHook = std::function<bool()>;
    using IdleProbe = std::function<bool()>;
    static int run(GXApplication& application, const GXCommandLine& options, const LaunchedHook& launched = nullptr,
                   const IdleProbe& idle = nullptr, const LaunchedHook& ended = nullptr);
    // Points the file utilities at the writable folder (made when missing) and
    // takes its GXWritableFolderLock; with --writable the legacy settings file
    // is looked for there too. False, with one log line, when another game
    // holds the folder: the process then ends with status 1 before touching
    // anything. run() claims the folder itself; a caller with work of its own
    // before run() claims it first.
    static bool claimWritableFolder(const GXCommandLine& options);
};

}  // namespace gx

#endif
