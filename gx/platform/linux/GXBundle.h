#ifndef GX_PLATFORM_LINUX_GXBUNDLE_H
#define GX_PLATFORM_LINUX_GXBUNDLE_H

#include <string>

namespace gx {

// The application bundle off the device: a read-only resource folder, the
// bundle's values (version, identifier) and its localised strings.
class GXBundle {
public:
    // The resource folder; relative roots are taken from the working folder.
    static void setRoot(const std::string& path);
    // Absolute, ends in "/". Until set: the "resources/" folder beside the executable.
    static const std::string& root();
    // The running executable's folder, absolute, ending in "/".
    static std::string executableFolder();
    // Full path of the file in the bundle subfolder (empty: the root), or
    // the empty text when there is no such file.
    static std::string pathForResource(const std::string& file, const std::string& directory);
    // "CFBundleVersion", "CFBundleShortVersionString", "CFBundleIdentifier";
    // empty for other keys.
    static std::string infoValue(const std::string& key);
    // The localised text of the key; empty when the key is missing.
    static std::string localizedString(const std::string& key);
};

}  // namespace gx

#endif
