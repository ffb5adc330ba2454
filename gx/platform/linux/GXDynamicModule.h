#ifndef GX_PLATFORM_LINUX_GXDYNAMICMODULE_H
#define GX_PLATFORM_LINUX_GXDYNAMICMODULE_H

#include <string>

namespace gx {

// Shared modules loaded on first use, so that their libraries cost nothing
// to a run that never needs them. Each path is opened once and never closed
// (some libraries stay half-mapped after an unload). Main thread.
class GXDynamicModule {
public:
    // The symbol of the module at that absolute path, or null with one log
    // line the first time the module or the symbol is missing.
    static void* symbol(const std::string& modulePath, const char* name);
};

}  // namespace gx

#endif
