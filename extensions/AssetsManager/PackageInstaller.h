#ifndef EXTENSIONS_ASSETSMANAGER_PACKAGEINSTALLER_H
#define EXTENSIONS_ASSETSMANAGER_PACKAGEINSTALLER_H

#include <cstdint>
#include <string>

namespace gx {
namespace extension {

// Checks and unpacks downloaded resource packages (zip files) into the
// storage folder. Any thread; one package at a time per storage folder.
class PackageInstaller {
public:
    // Entry names must be shorter than this.
    static constexpr size_t kMaxEntryName = 512;
    // The staging folder's name inside the storage folder.
    static constexpr const char* kStagingFolder = ".velmora-staging";
    // A package holds at most this many entries.
    static constexpr uint64_t kMaxEntries = 20000;
    // What a package may inflate to: this many times its size, at most
    // kMaxInflatedBytes and never closer than kFreeSpaceReserve to a full disk.
    static constexpr uint64_t kInflateFactor = 64;
    static constexpr uint64_t kMaxInflatedBytes = 2ull << 30;
    static constexpr uint64_t kFreeSpaceReserve = 64ull << 20;

    // The bytes a package of `packageBytes` may inflate to when `freeBytes`
    // are free in the storage folder.
    static uint64_t inflateCap(uint64_t packageBytes, uint64_t freeBytes);

    // Whether the file's MD5 digest is the given one (32 hexadecimal digits,
    // letters in either case). An empty or malformed digest never matches.
    static bool verify(const std::string& path, const std::string& digest);
    // A package name is one plain file name: not empty, no "/", no "..".
    static bool isSafePackageName(const std::string& name);
    // An entry name stays inside the storage folder: relative, without a
    // ".." component or a backslash, shorter than kMaxEntryName.
    static bool isSafeEntryName(const std::string& name);
    // Unpacks every entry into a staging folder inside `storage` (ending in
    // "/") and, once all are written, renames them into place. False when
    // the package cannot be read, an entry name is unsafe, anything cannot
    // be written, it holds more than kMaxEntries entries or the bytes it
    // inflates to pass inflateCap() of its size (the larger of `listedBytes`
    // and its file's size): the storage folder then holds what it held
    // before, and `refusedEntry`, when given, names the entry that failed
    // (empty when the package itself could not be read or held too many).
    static bool unpack(const std::string& package, const std::string& storage, std::string* refusedEntry = nullptr,
                       uint64_t listedBytes = 0);
};

}  // namespace extension
}  // namespace gx

#endif
