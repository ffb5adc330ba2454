/*
 * Looks up symbols in shared modules that are opened at the first request for their path. The
 * table keeps one entry per path, failed ones included, so a module that did not load is neither
 * tried nor logged again. Each entry also remembers the symbols it lacked, which limits the log to
 * one line for each.
 */
#include "gx/platform/linux/GXDynamicModule.h"

#include "gx/platform/GXCommon.h"

#include <dlfcn.h>

#include <map>
#include <set>

namespace gx {

namespace {

struct Opened {
    void* handle = nullptr;
    std::set<std::string> missing;  // symbols already reported
};

// The table is allocated and never freed, so it stays usable while other statics are being
// destroyed at exit.
std::map<std::string, Opened>& modules()
{
    static std::map<std::string, Opened>* opened = new std::map<std::string, Opened>();
    return *opened;
}

}  // namespace

void* GXDynamicModule::symbol(const std::string& modulePath, const char* name)
{
    auto found = modules().find(modulePath);
    if (found == modules().end()) {
        Opened opened;
        // Only an absolute path: never a library found through the search path.
        if (!modulePath.empty() && modulePath[0] == '/')
            opened.handle = dlopen(modulePath.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!opened.handle) {
            // dlerror() describes the last failed dl call, so it is asked only when dlopen() was
            // really tried.
            const char* error = modulePath.empty() || modulePath[0] != '/' ? "not an absolute path" : dlerror();
            GXLog("cannot load the module %s: %s", modulePath.c_str(), error ? error : "unknown error");
        }
        found = modules().emplace(modulePath, opened).first;
    }
    if (!found->second.handle)
        return nullptr;
    void* address = dlsym(found->second.handle, name);
    if (!address && found->second.missing.insert(name).second)
        GXLog("the module %s has no %s", modulePath.c_str(), name);
    return address;
}

}  // namespace gx
