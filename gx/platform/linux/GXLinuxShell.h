#ifndef GX_PLATFORM_LINUX_GXLINUXSHELL_H
#define GX_PLATFORM_LINUX_GXLINUXSHELL_H

#include "gx/platform/linux/GXCommandLine.h"

namespace gx {

class GXApplication;

// Runs the application the way the platform would: points the file
// utilities at the resource and writable folders, makes the native view (a
// window, or headless), runs the application, then drives the main run
// loop (wall clock in a window, virtual time headless) until the window is
// closed, the director ends or the frame count is reached. Writes the
// capture of the last frame when asked. Returns the process's exit code.
class GXLinuxShell {
public:
    static int run(GXApplication& application, const GXCommandLine& options);
};

}  // namespace gx

#endif
