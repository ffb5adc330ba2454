#ifndef GX_PLATFORM_LINUX_GXDYNAMICMODULE_H
#define GX_PLATFORM_LINUX_GXDYNAMICMODULE_H

#include <string>

namespace gx {

// Shared modules loaded on first use, so that what only some runs need
// costs nothing at start. A module is opened once and never closed: large
// libraries (the web engine) leave part of themselves mapped after closing,
// and pointers into a module may be kept for the process's life. Main thread.
class GXDynamicModule {
public:
    // The named symbol of the module at the absolute path, or null. The
    // first failure to open a path, and each missing symbol, log one line.
    static void* symbol(const std::string& modulePath, const char* name);
};

}  // namespace gx

#endif
