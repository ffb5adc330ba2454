#ifndef GX_PLATFORM_LINUX_GXWRITABLEFOLDERLOCK_H
#define GX_PLATFORM_LINUX_GXWRITABLEFOLDERLOCK_H

#include <string>

namespace gx {

// One game per writable folder: the first process to take the folder's lock
// file holds it until it ends; a second one is refused. Two games writing the
// same settings would each take the other's half-written files for a killed
// write's leftovers.
class GXWritableFolderLock {
public:
    // The lock file's name inside the folder.
    static constexpr const char* kFileName = ".velmora.lock";

    // Takes the folder's lock for the rest of the process (true at once when
    // this process holds it already). False when another process holds it or
    // the lock file cannot be opened; *error then says which.
    static bool acquire(const std::string& folder, std::string* error);
    // Whether this process holds the lock of the folder the path is in.
    static bool holdsFolderOf(const std::string& path);
};

}  // namespace gx

#endif
