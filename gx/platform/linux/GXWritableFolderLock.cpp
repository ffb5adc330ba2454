/*
 * Claims a folder for this process with an exclusive flock() on a file inside it, and notes the
 * folder in a process-wide set. holdsFolderOf() answers from that set alone, without touching the
 * disk.
 */
#include "gx/platform/linux/GXWritableFolderLock.h"

#include "gx/platform/linux/FileUtil.h"

#include <fcntl.h>
#include <sys/file.h>  // Required for: flock()
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <set>

namespace gx {

namespace {

std::mutex s_mutex;
// Folders (ending in "/") whose lock this process holds; their descriptors stay open until it ends.
std::set<std::string> s_held;

}  // namespace

bool GXWritableFolderLock::acquire(const std::string& folder, std::string* error)
{
    const std::string root = FileUtil::withSlash(folder);
    std::lock_guard<std::mutex> lock(s_mutex);
    // A second open() of the lock file would conflict with the lock this process already has, so a
    // repeated call must end here.
    if (s_held.count(root) != 0)
        return true;
    const std::string path = root + kFileName;
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        *error = "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, as close() may change errno.
        const int reason = errno;
        close(fd);
        *error = reason == EWOULDBLOCK ? "the writable folder " + root + " is in use by another game"
                                       : "cannot lock " + path + ": " + std::strerror(reason);
        return false;
    }
    s_held.insert(root);
    return true;
}

bool GXWritableFolderLock::holdsFolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return false;
    std::lock_guard<std::mutex> lock(s_mutex);
    // The slash stays on, matching the form in the set: "/a/b.store" looks up "/a/".
    return s_held.count(path.substr(0, slash + 1)) != 0;
}

}  // namespace gx
