/*
 * Turns a relative resource path into a full one by asking the bundle for it.
 */
#include "gxaudio/GAUtilities.h"

#include "gx/platform/linux/GXBundle.h"

namespace gx {

std::string GAUtilities::fullPathFromRelativePath(const std::string& relPath)
{
    if (!relPath.empty() && relPath[0] == '/')
        return relPath;
    // "sfx/hit.wav" gives file "hit.wav" in directory "sfx"; without a slash the directory is
    // empty.
    size_t slash = relPath.find_last_of('/');
    std::string file = slash == std::string::npos ? relPath : relPath.substr(slash + 1);
    std::string directory = slash == std::string::npos ? "" : relPath.substr(0, slash);
    std::string found = GXBundle::pathForResource(file, directory);
    return found.empty() ? relPath : found;
}

}  // namespace gx
