#ifndef GX_PLATFORM_LINUX_FILEUTIL_H
#define GX_PLATFORM_LINUX_FILEUTIL_H

#include <cstdint>
#include <string>

namespace gx {

// Directory test, recursive removal and atomic whole-file writes.
class FileUtil {
public:
    // The path with one '/' at its end ("/" for the empty path).
    static std::string withSlash(std::string path);
    // True when something exists at the path and it is a directory (links followed).
    static bool isDirPath(const std::string& path);
    // Removes a file, or a directory with everything under it; a symbolic
    // link is removed itself and never followed. True only when every removal succeeded.
    static bool removePath(const std::string& path);
    // Writes the bytes to a temporary file beside the path (path + "." and six
    // letters or digits), then renames it into place; true only when all of
    // that succeeded. Temporary files that earlier writes of the path left
    // (a killed process) are removed first unless `removeLeftovers` is false
    // (another process may be writing the path: its file is no leftover).
    static bool writeFileAtomically(const std::string& path, const void* bytes, size_t length,
                                    bool removeLeftovers = true);
    // The first half of writeFileAtomically, leftovers kept: the bytes in a
    // new temporary file beside the path, flushed, its name in *temporary;
    // on failure nothing is left.
    static bool writeTemporaryFile(const std::string& path, const void* bytes, size_t length, std::string* temporary);
    // Removes the regular files an interrupted writeFileAtomically of the
    // path can leave beside it.
    static void removeLeftTemporaries(const std::string& path);
    // The bytes an unprivileged process may still write on the folder's file
    // system; UINT64_MAX when that cannot be told.
    static uint64_t freeBytes(const std::string& folder);
    // Creates the folder and its missing parents; true when it exists afterwards.
    static bool makeDirectories(const std::string& path);
};

}  // namespace gx

#endif
