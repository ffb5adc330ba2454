#ifndef GXAUDIO_GAUTILITIES_H
#define GXAUDIO_GAUTILITIES_H

#include <string>

namespace gx {

class GAUtilities {
public:
    // An absolute path as it is; otherwise the bundle resource of that name
    // (its folders taken as the bundle subfolder), or the input when the
    // bundle has none.
    static std::string fullPathFromRelativePath(const std::string& relPath);
};

}  // namespace gx

#endif
