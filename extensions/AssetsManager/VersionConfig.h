#ifndef EXTENSIONS_ASSETSMANAGER_VERSIONCONFIG_H
#define EXTENSIONS_ASSETSMANAGER_VERSIONCONFIG_H

#include <string>
#include <vector>

namespace gx {
namespace extension {

// One resource package on the content server.
struct VersionFile {
    // Relative to the base URL and to the storage folder; its version is
    // the part before the first "_" (all of it without one).
    std::string m_name;
    int m_size = 0;        // as the server gives it, passed through unchanged
    int m_ignore = 0;      // non-zero: a version without a package to fetch
    std::string m_md5;     // hexadecimal digest of the package
    int m_order = 0;       // install order
    int m_force = 0;       // non-zero: the update is mandatory
};

// What the server offers: its resource version, where the packages are and
// the packages in install order.
struct VersionConfig {
    std::string m_version;
    std::string m_baseUrl;
    std::vector<VersionFile> m_files;
};

}  // namespace extension
}  // namespace gx

#endif
