/*
 * Records the analytics start-up values in one shared object and logs the policy and channel.
 */
#include "Commom_ios/platform/linux/GXUsageAnalytics.h"

#include "gx/platform/GXCommon.h"

#include <cstdlib>

namespace gx {

std::string GXUsageAnalytics::appKeyFromEnvironment()
{
    // DEVELOPMENT VALUE, not a secret.
    const char* value = std::getenv(kAppKeyVariable);
    // An empty variable is treated like an unset one, so the key is never empty here.
    return value && *value ? value : "000000000000000000000000";
}

GXUsageAnalytics* GXUsageAnalytics::sharedAnalytics()
{
    static GXUsageAnalytics analytics;
    return &analytics;
}

void GXUsageAnalytics::startWithAppKey(const std::string& appKey, int reportPolicy, const std::string& channelId)
{
    // A second start simply overwrites the earlier values; the app key is left out of the log
    // line.
    m_started = true;
    m_appKey = appKey;
    m_reportPolicy = reportPolicy;
    m_channelId = channelId;
    GXLog("usage analytics started, report policy %d, channel %s", reportPolicy, channelId.c_str());
}

}  // namespace gx
