// Feeds arbitrary bytes as a downloaded package to PackageInstaller::unpack,
// over a storage folder three levels down a private folder. Whatever the
// entries name, nothing may land outside the storage folder, and a refused
// package leaves the storage folder as it was (empty).
#include "extensions/AssetsManager/PackageInstaller.h"
#include "gx/platform/linux/FileUtil.h"
#include "tests/support/FuzzScratch.h"

#include <dirent.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

namespace {

std::set<std::string> entriesOf(const std::string& folder)
{
    std::set<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..")
                names.insert(name);
        }
        closedir(dir);
    }
    return names;
}

void expectOnly(const std::string& folder, const std::set<std::string>& names)
{
    if (entriesOf(folder) != names) {
        std::fprintf(stderr, "the package wrote outside its storage folder, into %s\n", folder.c_str());
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string root = gxfuzz::Scratch::file("");
    const std::string storage = root + "a/b/c/store/";
    gx::FileUtil::removePath(root + "a");
    if (!gx::FileUtil::makeDirectories(storage) || !gxfuzz::Scratch::write("package.zip", data, size))
        return 0;
    const bool unpacked = gx::extension::PackageInstaller::unpack(root + "package.zip", storage);
    expectOnly(root, {"a", "package.zip"});
    expectOnly(root + "a", {"b"});
    expectOnly(root + "a/b", {"c"});
    expectOnly(root + "a/b/c", {"store"});
    const std::set<std::string> stored = entriesOf(storage);
    if (stored.count(gx::extension::PackageInstaller::kStagingFolder) != 0 || (!unpacked && !stored.empty())) {
        std::fprintf(stderr, "the package left its staging or part of itself behind\n");
        std::abort();
    }
    gx::FileUtil::removePath(root + "a");
    return 0;
}
