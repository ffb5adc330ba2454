/*
 * Holds the analytics settings in a single shared object. The key can be read from the environment
 * and handed to startWithAppKey, after which the getters return what was given.
 */
#ifndef COMMOM_IOS_PLATFORM_LINUX_GXUSAGEANALYTICS_H
#define COMMOM_IOS_PLATFORM_LINUX_GXUSAGEANALYTICS_H

#include <string>

namespace gx {

// The usage-analytics SDK off the device: it keeps its start-up values.
class GXUsageAnalytics {
public:
    static constexpr const char* kAppKeyVariable = "VELMORA_ANALYTICS_KEY";
    static std::string appKeyFromEnvironment();

    static GXUsageAnalytics* sharedAnalytics();

    void startWithAppKey(const std::string& appKey, int reportPolicy, const std::string& channelId);
    void setLogEnabled(bool enabled) { m_logEnabled = enabled; }

    // False until startWithAppKey runs; nothing sets it back.
    bool isStarted() const { return m_started; }
    // A reference to the member, so its text changes with the next start.
    const std::string& getAppKey() const { return m_appKey; }
    int getReportPolicy() const { return m_reportPolicy; }
    const std::string& getChannelId() const { return m_channelId; }
    bool isLogEnabled() const { return m_logEnabled; }

private:
    bool m_started = false;
    std::string m_appKey;
    int m_reportPolicy = 0;
    std::string m_channelId;
    bool m_logEnabled = true;
};

}  // namespace gx

#endif
