#include "gx/platform/linux/GXDynamicModule.h"

#include "gx/platform/GXCommon.h"

#include <dlfcn.h>

#include <map>

namespace gx {

void* GXDynamicModule::symbol(const std::string& modulePath, const char* name)
{
    // A path that failed stays failed (null), so it is tried and logged once.
    static std::map<std::string, void*> s_handles;
    auto found = s_handles.find(modulePath);
    if (found == s_handles.end()) {
        void* handle = nullptr;
        if (modulePath.empty() || modulePath[0] != '/') {
            GXLog("module %s: not an absolute path", modulePath.c_str());
        } else {
            handle = dlopen(modulePath.c_str(), RTLD_NOW | RTLD_LOCAL);
            if (!handle) {
                const char* error = dlerror();
                GXLog("cannot load the module %s: %s", modulePath.c_str(), error ? error : "unknown error");
            }
        }
        found = s_handles.emplace(modulePath, handle).first;
    }
    if (!found->second || !name)
        return nullptr;
    dlerror();
    void* address = dlsym(found->second, name);
    if (!address)
        GXLog("the module %s has no %s", modulePath.c_str(), name);
    return address;
}

}  // namespace gx
