#include "Commom_ios/platform/linux/GXPlatformSDK.h"

#include "gx/platform/GXCommon.h"

#include <cstdlib>

namespace gx {

namespace {

std::string setting(const char* variable, const char* developmentDefault)
{
    const char* value = std::getenv(variable);
    return value && *value ? value : developmentDefault;
}

}  // namespace

GXPlatformSDK::Settings GXPlatformSDK::settingsFromEnvironment()
{
    // DEVELOPMENT VALUES, not secrets: deployments set the variables.
    Settings settings;
    settings.appId = setting(kAppIdVariable, "100000");
    settings.appKey = setting(kAppKeyVariable, "DEVKEY00");
    settings.merchantId = setting(kMerchantIdVariable, "1000");
    settings.serverId = setting(kServerIdVariable, "1");
    return settings;
}

GXPlatformSDK* GXPlatformSDK::sharedPlatform()
{
    static GXPlatformSDK platform;
    return &platform;
}

void GXPlatformSDK::configure(const Settings& settings)
{
    m_settings = settings;
    // The ids and the key are deployment settings: none of them is logged.
    GXLog("platform SDK configured");
}

}  // namespace gx
