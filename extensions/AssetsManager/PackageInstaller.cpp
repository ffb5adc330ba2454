/*
 * Checks a downloaded zip against its MD5 digest and unpacks it in two phases, so that an archive
 * that fails while being read leaves the existing files in the storage folder alone. unpack first
 * writes the entries below a staging folder, checking each name and charging the inflated bytes to
 * one shared budget, and only then has install move them to their places. verify is a separate
 * step that unpack does not run, so a caller that relies on the digest has to call it first.
 */
#include "extensions/AssetsManager/PackageInstaller.h"

#include "gx/platform/GXCommon.h"
#include "gx/platform/linux/FileUtil.h"
#include "gx/support/md5/md5c.h"

#include <minizip/unzip.h>

#include <sys/stat.h>  // Required for: mkdir(), lstat()

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>
#include <vector>

namespace gx {
namespace extension {

namespace {

constexpr size_t kBlockSize = 8192;
// Folders are made for the owner to write and everyone to read; the
// process's file-creation mask is left as it is.
constexpr mode_t kFolderMode = 0755;

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The path's components, "a/b/" giving "a" and "b".
std::vector<std::string> componentsOf(const std::string& name)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= name.size()) {
        const size_t slash = name.find('/', start);
        const size_t end = slash == std::string::npos ? name.size() : slash;
        // Empty stretches are skipped, so "a//b" gives the same parts as "a/b", and a trailing
        // slash adds none.
        if (end > start)
            parts.push_back(name.substr(start, end - start));
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    return parts;
}

bool makeFolder(const std::string& path)
{
    if (mkdir(path.c_str(), kFolderMode) == 0)
        return true;
    struct stat info;
    // A folder that is already there counts as success. lstat does not follow symbolic links, so a
    // link to a folder is refused instead of being used as one.
    return errno == EEXIST && lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Creates root + each of the folders in turn, each inside the one before; root exists.
bool makeFolders(const std::string& root, const std::vector<std::string>& folders)
{
    std::string path = root;
    for (const std::string& folder : folders) {
        path += folder;
        if (!makeFolder(path))
            return false;
        path += '/';
    }
    return true;
}

// The bytes a package may still inflate to; entries declare sizes, but
// only what inflating them gives counts.
struct Budget {
    uint64_t left = 0;
    bool exceeded = false;
};

// One entry, whose name is safe: a folder, or a file copied in blocks.
bool extractEntry(unzFile zip, const std::string& staging, const std::string& name, Budget* budget)
{
    std::vector<std::string> parts = componentsOf(name);
    const bool folder = name.back() == '/';
    if (folder)
        return makeFolders(staging, parts);
    const std::string file = parts.back();
    parts.pop_back();
    if (!makeFolders(staging, parts))
        return false;
    if (unzOpenCurrentFile(zip) != UNZ_OK)
        return false;
    FILE* out = std::fopen((staging + name).c_str(), "wb");
    bool ok = out != nullptr;
    std::vector<char> block(kBlockSize);
    while (ok) {
        const int read = unzReadCurrentFile(zip, block.data(), static_cast<unsigned>(block.size()));
        // Tested before the block is written, so the bytes written stay within the cap: with 5000
        // bytes left, a full block of 8192 stops the entry and none of that block reaches the
        // file.
        if (read > 0 && static_cast<uint64_t>(read) > budget->left)
            budget->exceeded = true;
        if (read < 0 || budget->exceeded)
            ok = false;
        else if (read == 0)
            break;
        else
            ok = std::fwrite(block.data(), 1, static_cast<size_t>(read), out) == static_cast<size_t>(read);
        if (ok)
            budget->left -= static_cast<uint64_t>(read);
    }
    // fclose flushes what is still buffered, so a full disk may show up only here.
    if (out && std::fclose(out) != 0)
        ok = false;
    // Closing checks the entry's CRC.
    if (unzCloseCurrentFile(zip) != UNZ_OK)
        ok = false;
    return ok;
}

// Whether `relative` can take its place in root without leaving it: every
// folder on the way is a real folder or missing, and what is there is of
// the entry's kind.
bool placeable(const std::string& root, const std::string& relative)
{
    const std::vector<std::string> parts = componentsOf(relative);
    std::string path = root;
    struct stat info;
    for (size_t i = 0; i < parts.size(); ++i) {
        path += parts[i];
        // Once a component is missing nothing can exist below it, so the rest of the path is free.
        // Any other error counts as a refusal.
        if (lstat(path.c_str(), &info) != 0)
            return errno == ENOENT;
        const bool last = i + 1 == parts.size();
        // For "a/b" the part "a" must be a folder and "b" must not be one; for "a/b/" both must be
        // folders.
        const bool wantsFolder = !last || relative.back() == '/';
        if (wantsFolder && !S_ISDIR(info.st_mode))
            return false;
        if (!wantsFolder && S_ISDIR(info.st_mode))
            return false;
        path += '/';
    }
    return true;
}

// Moves every staged entry into root, folders first as they come; *failed
// names the entry that could not be placed.
bool install(const std::string& staging, const std::string& root, const std::vector<std::string>& entries,
             std::string* failed)
{
    // All entries are checked before the first is moved, so a clash with existing content is found
    // while root is still untouched.
    for (const std::string& entry : entries) {
        *failed = entry;
        if (!placeable(root, entry))
            return false;
    }
    for (const std::string& entry : entries) {
        *failed = entry;
        std::vector<std::string> parts = componentsOf(entry);
        if (entry.back() == '/') {
            if (!makeFolders(root, parts))
                return false;
            continue;
        }
        parts.pop_back();
        // Staging lies inside root, so the rename normally stays on one file system and replaces
        // an existing file in one step, without copying.
        if (!makeFolders(root, parts) || std::rename((staging + entry).c_str(), (root + entry).c_str()) != 0)
            return false;
    }
    failed->clear();
    return true;
}

}  // namespace

bool PackageInstaller::verify(const std::string& path, const std::string& digest)
{
    // The length check keeps the indexes below in range: the last pair read is digits 30 and 31.
    if (digest.size() != 32)
        return false;
    uint8_t expected[16];
    for (size_t i = 0; i < 16; ++i) {
        const int high = hexDigit(digest[2 * i]);
        const int low = hexDigit(digest[2 * i + 1]);
        if (high < 0 || low < 0)
            return false;
        // The pair "3f" gives 3 * 16 + 15 = 63.
        expected[i] = static_cast<uint8_t>(high * 16 + low);
    }
    FILE* in = std::fopen(path.c_str(), "rb");
    if (!in)
        return false;
    MD5_CTX context;
    MD5cInit(&context);
    std::vector<uint8_t> block(64 * 1024);
    size_t read = 0;
    while ((read = std::fread(block.data(), 1, block.size(), in)) > 0)
        MD5cUpdate(&context, block.data(), read);
    // fread returns 0 both at the end and on an error; without this test a partly read file would
    // be judged by the digest of its first part.
    const bool readAll = !std::ferror(in);
    std::fclose(in);
    uint8_t actual[16];
    MD5cFinal(actual, &context);
    return readAll && std::memcmp(actual, expected, sizeof actual) == 0;
}

bool PackageInstaller::isSafePackageName(const std::string& name)
{
    // The two dots are refused anywhere in the name, so "a..b" fails here, while isSafeEntryName
    // refuses them only as a whole component.
    return !name.empty() && name.find('/') == std::string::npos && name.find("..") == std::string::npos;
}

bool PackageInstaller::isSafeEntryName(const std::string& name)
{
    // An embedded zero byte would end the C string handed to the file calls early, so the path
    // used would differ from the name checked here.
    if (name.empty() || name.size() >= kMaxEntryName || name[0] == '/' || name.find('\\') != std::string::npos ||
        name.find('\0') != std::string::npos)
        return false;
    const std::vector<std::string> parts = componentsOf(name);
    if (parts.empty() || parts.front() == kStagingFolder)
        return false;
    for (const std::string& part : parts) {
        if (part == "..")
            return false;
    }
    return true;
}

uint64_t PackageInstaller::inflateCap(uint64_t packageBytes, uint64_t freeBytes)
{
    // Comparing with the quotient first keeps the multiplication from overflowing; packages above
    // 32 MiB get the full 2 GiB here. A package of 1 MiB with 100 MiB free scales to 64 MiB, but
    // the room is 100 - 64 = 36 MiB, so the cap is 36 MiB. With no more free than the reserve the
    // cap is 0.
    const uint64_t scaled =
        packageBytes > kMaxInflatedBytes / kInflateFactor ? kMaxInflatedBytes : packageBytes * kInflateFactor;
    const uint64_t room = freeBytes > kFreeSpaceReserve ? freeBytes - kFreeSpaceReserve : 0;
    return std::min({scaled, kMaxInflatedBytes, room});
}

bool PackageInstaller::unpack(const std::string& package, const std::string& storage, std::string* refusedEntry,
                              uint64_t listedBytes)
{
    std::string failed;
    const std::string root = FileUtil::withSlash(storage);
    const std::string staging = root + kStagingFolder + "/";
    // Clears what an interrupted earlier run may have left, so that old files do not mix with this
    // package's.
    FileUtil::removePath(staging);
    struct stat packageInfo;
    if (stat(package.c_str(), &packageInfo) != 0)
        return false;
    const uint64_t packageBytes = std::max(listedBytes, static_cast<uint64_t>(packageInfo.st_size));
    Budget budget;
    budget.left = inflateCap(packageBytes, FileUtil::freeBytes(root));
    const uint64_t cap = budget.left;
    unzFile zip = unzOpen64(package.c_str());
    if (!zip)
        return false;
    // Without a slash rfind gives npos, and adding 1 wraps to 0, so the whole string is the name.
    const std::string packageName = package.substr(package.rfind('/') + 1);
    unz_global_info64 global;
    bool ok = unzGetGlobalInfo64(zip, &global) == UNZ_OK;
    // The reader lists no more entries than the archive's end record counts.
    if (ok && global.number_entry > kMaxEntries) {
        GXLog("package %s holds %llu entries, more than %llu", packageName.c_str(),
              static_cast<unsigned long long>(global.number_entry), static_cast<unsigned long long>(kMaxEntries));
        ok = false;
    }
    ok = ok && makeFolder(root + kStagingFolder);
    std::vector<std::string> entries;
    std::set<std::string> seen;
    int step = UNZ_END_OF_LIST_OF_FILE;
    if (ok) {
        step = unzGoToFirstFile(zip);
        // An empty archive has no first entry: nothing to unpack.
        ok = step == UNZ_OK || step == UNZ_END_OF_LIST_OF_FILE;
    }
    while (ok && step == UNZ_OK) {
        char name[kMaxEntryName];
        unz_file_info64 info;
        // A name too long for the buffer would arrive cut short, so it is refused by its declared
        // length. The same length builds the string below, which keeps embedded zero bytes for
        // isSafeEntryName to find.
        if (unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK ||
            info.size_filename >= kMaxEntryName) {
            ok = false;
            break;
        }
        const std::string entry(name, info.size_filename);
        ok = isSafeEntryName(entry) && extractEntry(zip, staging, entry, &budget);
        if (!ok)
            failed = entry;
        if (budget.exceeded)
            GXLog("package %s inflates past its cap of %llu bytes", packageName.c_str(),
                  static_cast<unsigned long long>(cap));
        // A name that occurs twice is extracted twice, the later content replacing the earlier,
        // but listed once: a second rename would find its source already gone.
        if (ok && seen.insert(entry).second)
            entries.push_back(entry);
        if (ok) {
            step = unzGoToNextFile(zip);
            if (step != UNZ_OK && step != UNZ_END_OF_LIST_OF_FILE)
                ok = false;
        }
    }
    unzClose(zip);
    ok = ok && install(staging, root, entries, &failed);
    FileUtil::removePath(staging);
    if (refusedEntry)
        *refusedEntry = ok ? std::string() : failed;
    return ok;
}

}  // namespace extension
}  // namespace gx
