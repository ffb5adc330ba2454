/*
 * File-system helpers for removing trees, replacing files in one step, creating folders and
 * measuring free space. An atomic write goes to a temporary file beside its target, which is then
 * renamed over it, so readers find either the old content or the new. removeLeftTemporaries
 * recognises the names writeTemporaryFile makes, so the two must change together. Failures are
 * reported through return values, except in removeLeftTemporaries, which skips what it cannot
 * handle.
 */
#include "gx/platform/linux/FileUtil.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>      // Required for: rename(), remove()
#include <cstdlib>     // Required for: mkstemp()
#include <dirent.h>    // Required for: fdopendir(), readdir()
#include <fcntl.h>     // Required for: open()
#include <sys/stat.h>  // Required for: stat(), lstat(), mkdir()
#include <sys/statvfs.h>  // Required for: statvfs()
#include <unistd.h>    // Required for: write(), fsync(), unlink(), rmdir()

#include <vector>

namespace gx {

namespace {
// mkstemp's "XXXXXX".
constexpr size_t kTemporarySuffixLength = 6;
}  // namespace

std::string FileUtil::withSlash(std::string path)
{
    // An empty path becomes "/", the root folder.
    if (path.empty() || path.back() != '/')
        path += '/';
    return path;
}

bool FileUtil::isDirPath(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool FileUtil::removePath(const std::string& path)
{
    // "link/" would make lstat look through the link at its target.
    std::string target = path;
    // Stops at one character so that "/" itself is kept.
    while (target.size() > 1 && target.back() == '/')
        target.pop_back();
    struct stat info;
    if (target.empty() || lstat(target.c_str(), &info) != 0)
        return false;
    // A symbolic link lands here as well: the link is removed and its target stays.
    if (!S_ISDIR(info.st_mode))
        return unlink(target.c_str()) == 0;
    bool allRemoved = true;
    // O_NOFOLLOW: a folder swapped for a link meanwhile is not entered.
    const int folder = open(target.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (DIR* dir = folder >= 0 ? fdopendir(folder) : nullptr) {
        const std::string prefix = target == "/" ? target : target + "/";
        while (dirent* entry = readdir(dir)) {
            std::string name = entry->d_name;
            if (name == "." || name == "..")
                continue;
            // One failure does not end the loop; the remaining entries are still removed.
            if (!removePath(prefix + name))
                allRemoved = false;
        }
        // Also closes folder, which the stream took over; only when fdopendir fails is the
        // descriptor still ours to close.
        closedir(dir);
    } else {
        if (folder >= 0)
            close(folder);
        allRemoved = false;
    }
    // rmdir is tried even after a failure, and the result is true only when the folder and
    // everything found in it went.
    return rmdir(target.c_str()) == 0 && allRemoved;
}

void FileUtil::removeLeftTemporaries(const std::string& path)
{
    const size_t slash = path.rfind('/');
    // For "/d/save.dat" the folder is "/d/" and the prefix "save.dat.", so "save.dat.a1B2c3"
    // matches. Keeping the slash makes a file directly under the root search "/".
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const std::string prefix = (slash == std::string::npos ? path : path.substr(slash + 1)) + ".";
    // A path that is empty or ends in a slash names no file, and its bare "." prefix would match
    // unrelated hidden files.
    if (prefix.size() < 2)
        return;
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return;
    // Names are gathered first and deleted after the scan, so the folder does not change while it
    // is being read.
    std::vector<std::string> left;
    while (dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.size() != prefix.size() + kTemporarySuffixLength || name.compare(0, prefix.size(), prefix) != 0)
            continue;
        if (std::all_of(name.begin() + static_cast<long>(prefix.size()), name.end(),
                        [](unsigned char c) { return std::isalnum(c) != 0; }))
            left.push_back(name);
    }
    closedir(dir);
    const std::string base = slash == std::string::npos ? std::string() : folder;
    for (const std::string& name : left) {
        struct stat info;
        // Only regular files are deleted; a folder or link that happens to match is left alone.
        if (lstat((base + name).c_str(), &info) == 0 && S_ISREG(info.st_mode))
            unlink((base + name).c_str());
    }
}

bool FileUtil::writeTemporaryFile(const std::string& path, const void* bytes, size_t length, std::string* temporary)
{
    if (path.empty() || (length > 0 && !bytes) || !temporary)
        return false;
    *temporary = path + ".XXXXXX";
    // mkstemp replaces the X's in the string itself, so the caller receives the real name.
    int fd = mkstemp(temporary->data());
    if (fd < 0)
        return false;
    const char* cursor = static_cast<const char*>(bytes);
    size_t left = length;
    bool ok = true;
    while (left > 0) {
        // write may take only part of the data; the loop goes on from where it stopped, and an
        // interrupted call is simply repeated.
        ssize_t written = write(fd, cursor, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            ok = false;
            break;
        }
        cursor += written;
        left -= static_cast<size_t>(written);
    }
    // mkstemp makes the file private; give it the usual mode.
    ok = ok && fchmod(fd, 0644) == 0 && fsync(fd) == 0;
    // close comes before the test of ok, so the descriptor is released even after an earlier
    // error. Its own failure counts too, as a late write error may show up here.
    ok = close(fd) == 0 && ok;
    if (!ok)
        unlink(temporary->c_str());
    return ok;
}

bool FileUtil::writeFileAtomically(const std::string& path, const void* bytes, size_t length, bool removeLeftovers)
{
    if (removeLeftovers && !path.empty())
        removeLeftTemporaries(path);
    std::string temporary;
    if (!writeTemporaryFile(path, bytes, length, &temporary))
        return false;
    // The temporary lies in the target's folder, because rename cannot move a file between file
    // systems.
    if (std::rename(temporary.c_str(), path.c_str()) == 0)
        return true;
    unlink(temporary.c_str());
    return false;
}

uint64_t FileUtil::freeBytes(const std::string& folder)
{
    struct statvfs info;
    // Unknown free space is reported as the largest value, so a caller comparing it with a needed
    // size is not stopped by a failed query.
    if (statvfs(folder.c_str(), &info) != 0)
        return UINT64_MAX;
    const uint64_t blocks = info.f_bavail;
    const uint64_t size = info.f_frsize;
    // Tests by division whether the product would overflow and returns the maximum if so; 1000
    // blocks of 4096 bytes give 4,096,000.
    return size != 0 && blocks > UINT64_MAX / size ? UINT64_MAX : blocks * size;
}

bool FileUtil::makeDirectories(const std::string& path)
{
    // Starting at index 1 skips a leading slash: "/a/b/c" makes "/a", then "/a/b", and the last
    // part follows after the loop. Results are ignored because mkdir also fails for folders that
    // exist; the final check decides.
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
        mkdir(path.substr(0, slash).c_str(), 0755);
    mkdir(path.c_str(), 0755);
    return isDirPath(path);
}

}  // namespace gx
