#ifndef COMMOM_IOS_PLATFORM_LINUX_GXAPPSETTINGS_H
#define COMMOM_IOS_PLATFORM_LINUX_GXAPPSETTINGS_H

#include <string>

namespace gx {

// Application settings a deployment gives in the environment.
constexpr const char* kDeviceKeySaltVariable = "VELMORA_DEVICE_KEY_SALT";
constexpr const char* kChatPageURLVariable = "VELMORA_CHAT_URL";

// DEVELOPMENT VALUE, not a secret: the device key's fixed text when none is
// configured. Shipped builds configure the one the account server expects.
extern const char* const kDevelopmentDeviceKeySalt;

class GXAppSettings {
public:
    // 41 lower-case ASCII letters: the configured text, else the development
    // text. A malformed setting gives the empty text and logs which variable
    // is wrong, never its value.
    static std::string deviceKeySalt();
    // The chat page's base address; the empty text when none is configured or
    // it is neither an https address nor an http one on this machine (logged).
    static std::string chatPageBaseURL();
};

}  // namespace gx

#endif
