#ifndef COMMOM_IOS_PLATFORM_LINUX_GXDEVICEIDENTITY_H
#define COMMOM_IOS_PLATFORM_LINUX_GXDEVICEIDENTITY_H

#include <string>

namespace gx {

// The desktop's stand-in for the advertising identifier: a random UUID made
// once per install and kept, readable only by its owner, in the writable folder.
class GXDeviceIdentity {
public:
    static constexpr const char* kFileName = "device-identifier";

    // The standard 36-character upper-case form; the empty text when the
    // identifier can be neither read nor made. A damaged file is replaced.
    static std::string installIdentifier();
};

}  // namespace gx

#endif
