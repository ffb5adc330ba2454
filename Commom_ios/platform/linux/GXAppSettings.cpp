/*
 * Reads deployment settings from the environment on each call and checks their form before handing
 * them out. An unset salt falls back to the development text, while an unset chat address gives
 * the empty text, which callers must take as "not available".
 */
#include "Commom_ios/platform/linux/GXAppSettings.h"

#include "extensions/network/GXTransportPolicy.h"
#include "gx/platform/GXCommon.h"

#include <cstdlib>  // Required for: getenv()

namespace gx {

const char* const kDevelopmentDeviceKeySalt = "velmoradevelopmentdevicekeyfixedtextsalts";

namespace {

constexpr size_t kDeviceKeySaltLength = 41;

bool isDeviceKeySalt(const std::string& text)
{
    if (text.size() != kDeviceKeySaltLength) {
        return false;
    }
    for (char c : text) {
        // A plain range test, independent of the locale.
        if (c < 'a' || c > 'z') {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string GXAppSettings::deviceKeySalt()
{
    const char* configured = std::getenv(kDeviceKeySaltVariable);
    // An empty variable counts as unset.
    if (!configured || !*configured) {
        return kDevelopmentDeviceKeySalt;
    }
    if (!isDeviceKeySalt(configured)) {
        GXLog("%s must be 41 lower-case letters; no device key", kDeviceKeySaltVariable);
        return "";
    }
    return configured;
}

std::string GXAppSettings::chatPageBaseURL()
{
    const char* configured = std::getenv(kChatPageURLVariable);
    if (!configured || !*configured) {
        GXLog("%s is not set; no chat page", kChatPageURLVariable);
        return "";
    }
    const std::string url = configured;
    // The page is sent the session: https, or a development server on this machine.
    const bool https = url.compare(0, 8, "https://") == 0 && url.size() > 8;
    if (!https && !(url.compare(0, 7, "http://") == 0 && extension::GXTransportPolicy::isSecureOrLoopback(url))) {
        GXLog("%s must be an https address or one on this machine; no chat page", kChatPageURLVariable);
        return "";
    }
    return url;
}

}  // namespace gx
