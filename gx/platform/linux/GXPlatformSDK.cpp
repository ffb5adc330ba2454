/*
 * Reads the platform SDK's settings and the analytics key from environment variables with built-in
 * defaults, and keeps what configure and startWithAppKey are given in two process-wide objects.
 * Both calls just store their values and log a line.
 */
#include "gx/platform/linux/GXPlatformSDK.h"

#include "gx/platform/GXCommon.h"

#include <cstdlib>

namespace gx {

namespace {

std::string setting(const char* variable, const char* developmentDefault)
{
    const char* value = std::getenv(variable);
    // A variable that is set but empty counts as unset, so it too yields the default.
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
    // Built by the first call, once even if several threads make it together, and kept until the
    // process exits.
    static GXPlatformSDK platform;
    return &platform;
}

void GXPlatformSDK::configure(const Settings& settings)
{
    m_settings = settings;
    GXLog("platform SDK configured for application %s", settings.appId.c_str());
}

std::string GXUsageAnalytics::appKeyFromEnvironment()
{
    // DEVELOPMENT VALUE, not a secret.
    return setting(kAppKeyVariable, "000000000000000000000000");
}

GXUsageAnalytics* GXUsageAnalytics::sharedAnalytics()
{
    static GXUsageAnalytics analytics;
    return &analytics;
}

void GXUsageAnalytics::startWithAppKey(const std::string& appKey, int reportPolicy, const std::string& channelId)
{
    m_started = true;
    m_appKey = appKey;
    m_reportPolicy = reportPolicy;
    m_channelId = channelId;
    GXLog("usage analytics started, report policy %d, channel %s", reportPolicy, channelId.c_str());
}

}  // namespace gx
